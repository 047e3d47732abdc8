// The plug-in's transceiver netlist utility: it groups the transceiver atoms of an atom netlist into
// typed clusters (channel, PLL, bonding and the other cluster types of the device data) by following
// the device data's cluster-connection rules through the netlist's connections, nests clusters into
// one another, answers cluster queries and dumps the clusters. The fitter utility library builds it
// through the factory the placement modules install (hssi_register_netlist_util_factory).
//
// A utility describes the netlist as it was when it was built; callers build a new one for a changed
// netlist.
#pragma once

#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/hinf/hinf_port_info.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class HINF_DEVICE_DATA;

class HSSI_NETLIST_UTIL : public CUT_HSSI_NETLIST_UTIL {
public:
    // Builds the clusters of the netlist with the device data of the two families.
    HSSI_NETLIST_UTIL(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family);
    ~HSSI_NETLIST_UTIL() override;

    // Null for a type without clusters; a type outside 0 .. 24 is an internal error.
    const CUT_HSSI_CLUSTER_LIST* get_clusters(HINF_CLUSTER_TYPE_ENUM type) const override;
    // Of the clusters that hold the atom directly, in order, the first with an ancestor (or itself) of
    // the type gives it; null when none does.
    CUT_HSSI_CLUSTER* find_cluster(HINF_CLUSTER_TYPE_ENUM type, const CDB_ATOM_NODE* atom) const override;
    // Writes "hssi_clusters[_<suffix>].txt" in the database directory: the member atoms, then the
    // clusters numbered from 0 over the type lists.
    void dump_clusters(const char* suffix) override;
    static std::string cluster_dump_path(const char* suffix);

private:
    void build();
    void link_atoms(CDB_ATOM_NODE* src, CDB_ATOM_NODE* dst, HINF_CLUSTER_TYPE_ENUM type,
                    HINF_CLUSTER_TYPE_ENUM src_member_type, HINF_CLUSTER_TYPE_ENUM dst_member_type);
    void add_member(CDB_ATOM_NODE* atom, CUT_HSSI_CLUSTER* cluster, HINF_CLUSTER_TYPE_ENUM member_type);
    void remove_cluster(CUT_HSSI_CLUSTER* cluster);
    std::vector<CUT_HSSI_CLUSTER*>* atom_clusters(const CDB_ATOM_NODE* atom);
    const std::vector<CUT_HSSI_CLUSTER*>* atom_clusters(const CDB_ATOM_NODE* atom) const;

    HINF_DEVICE_DATA* m_device_data;
    // Atom id -> the clusters that hold the atom directly.
    std::unordered_map<uint32_t, std::vector<CUT_HSSI_CLUSTER*>> m_atom_clusters;
    // Owned, per type in creation order.
    std::array<CUT_HSSI_CLUSTER_LIST, HSSI_CLUSTER_TYPE_COUNT> m_clusters;
};

class HSSI_NETLIST_UTIL_FACTORY : public CUT_HSSI_NETLIST_UTIL_FACTORY {
public:
    CUT_HSSI_NETLIST_UTIL* create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                  DEV_FAMILY_ENUM user_family) override;
    void destroy(CUT_HSSI_NETLIST_UTIL* util) override;
};

// Makes the library build HSSI_NETLIST_UTIL from now on (one factory for the process).
void hssi_register_netlist_util_factory();
