// The fitter utility library's view of the transceiver netlist. The library builds the utility through
// a factory a plug-in may install, so that the plug-in's own utility answers the virtual operations.
#pragma once

#include "platform/dev/dev_enums.h"

class CDB_ATOM_NETLIST;

class CUT_HSSI_NETLIST_UTIL {
public:
    class FACTORY {
    public:
        virtual ~FACTORY() = default;
        virtual CUT_HSSI_NETLIST_UTIL* create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                              DEV_FAMILY_ENUM user_family) = 0;
    };

    // The factory create uses from now on (null: the library's own utility).
    static void set_factory(FACTORY* factory);
    static FACTORY* get_factory();
    static CUT_HSSI_NETLIST_UTIL* create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                         DEV_FAMILY_ENUM user_family);
    static void destroy(CUT_HSSI_NETLIST_UTIL* util);

    CUT_HSSI_NETLIST_UTIL(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family)
        : m_netlist(netlist), m_base_family(base_family), m_user_family(user_family) {}
    virtual ~CUT_HSSI_NETLIST_UTIL() = default;
    CUT_HSSI_NETLIST_UTIL(const CUT_HSSI_NETLIST_UTIL&) = delete;
    CUT_HSSI_NETLIST_UTIL& operator=(const CUT_HSSI_NETLIST_UTIL&) = delete;

    // Writes a listing of the netlist's transceiver clusters labelled with the tag; the library's own
    // utility writes nothing.
    virtual void dump_clusters(const char* tag);

    CDB_ATOM_NETLIST* netlist() const { return m_netlist; }
    DEV_FAMILY_ENUM base_family() const { return m_base_family; }
    DEV_FAMILY_ENUM user_family() const { return m_user_family; }

private:
    CDB_ATOM_NETLIST* m_netlist;
    DEV_FAMILY_ENUM m_base_family;
    DEV_FAMILY_ENUM m_user_family;
};
