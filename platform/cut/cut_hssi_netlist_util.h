// The fitter utility library's view of the transceiver netlist: typed clusters of the transceiver
// atoms of an atom netlist. The library builds the utility through a factory a plug-in may install,
// so that the plug-in's own utility answers the virtual operations; without one the library's own
// utility knows no clusters.
//
//   CUT_HSSI_NETLIST_UTIL* util = CUT_HSSI_NETLIST_UTIL::create(netlist, base_family, user_family);
//   CUT_HSSI_CLUSTER* rx_channel = util->find_cluster(static_cast<HINF_CLUSTER_TYPE_ENUM>(7), rx_buf);
//   CUT_HSSI_NETLIST_UTIL::destroy(util);
#pragma once

#include "platform/cut/cut_hssi_cluster.h"
#include "platform/dev/dev_enums.h"

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;

class CUT_HSSI_NETLIST_UTIL {
public:
    class FACTORY {
    public:
        virtual ~FACTORY() = default;
        virtual CUT_HSSI_NETLIST_UTIL* create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                              DEV_FAMILY_ENUM user_family) = 0;
        virtual void destroy(CUT_HSSI_NETLIST_UTIL* util) = 0;
    };

    // The factory create and destroy use from now on (null: the library's own utility).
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

    // The clusters of a type in creation order; null when there are none.
    virtual const CUT_HSSI_CLUSTER_LIST* get_clusters(HINF_CLUSTER_TYPE_ENUM type) const;
    // The cluster of the type that holds the atom, directly or through a nested cluster; null when none.
    virtual CUT_HSSI_CLUSTER* find_cluster(HINF_CLUSTER_TYPE_ENUM type, const CDB_ATOM_NODE* atom) const;
    // Writes a listing of the netlist's transceiver clusters, its file name marked with the suffix (may
    // be null or empty); the library's own utility writes nothing.
    virtual void dump_clusters(const char* suffix);

    CDB_ATOM_NETLIST* netlist() const { return m_netlist; }
    DEV_FAMILY_ENUM base_family() const { return m_base_family; }
    DEV_FAMILY_ENUM user_family() const { return m_user_family; }

private:
    CDB_ATOM_NETLIST* m_netlist;
    DEV_FAMILY_ENUM m_base_family;
    DEV_FAMILY_ENUM m_user_family;
};

using CUT_HSSI_NETLIST_UTIL_FACTORY = CUT_HSSI_NETLIST_UTIL::FACTORY;
