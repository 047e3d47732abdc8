// The plug-in's transceiver netlist utility, built by the fitter utility library through the factory
// the placement modules install; its cluster dump lists no clusters until the clustering rules exist.
#pragma once

#include "platform/cut/cut_hssi_netlist_util.h"

#include <string>

class HSSI_NETLIST_UTIL : public CUT_HSSI_NETLIST_UTIL {
public:
    using CUT_HSSI_NETLIST_UTIL::CUT_HSSI_NETLIST_UTIL;

    // Writes "hssi_netlist_clusters.<tag>.txt" in the database directory.
    void dump_clusters(const char* tag) override;
    static std::string cluster_dump_path(const char* tag);
};

class HSSI_NETLIST_UTIL_FACTORY : public CUT_HSSI_NETLIST_UTIL::FACTORY {
public:
    CUT_HSSI_NETLIST_UTIL* create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                  DEV_FAMILY_ENUM user_family) override;
};

// Makes the library build HSSI_NETLIST_UTIL from now on.
void hssi_register_netlist_util_factory();
