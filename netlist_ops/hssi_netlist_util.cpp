/*
 * Groups connected atoms into typed clusters while the utility is constructed, then answers
 * lookups from the result. build() turns the device data's rules into pairs of connected atoms,
 * link_atoms() creates, extends or merges a cluster for a pair, and add_member() either stores the
 * atom directly or nests a cluster that already holds it. m_clusters owns the clusters, while
 * m_atom_clusters only points to them by atom id, so a cluster must be gone from the second before
 * it is deleted through the first. Rules are order-dependent, because a later rule finds and nests
 * the clusters that earlier ones made.
 */
#include "netlist_ops/hssi_netlist_util.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_enum_set.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int HINF_CLUSTER_TYPE_MAX = HSSI_CLUSTER_TYPE_COUNT;
constexpr int TRAVERSAL_HIERARCHY = 1;
constexpr size_t ATOM_TABLE_SIZE_REQUEST = 60;
constexpr float ATOM_TABLE_LOAD_LIMIT = 0.8f;

// Whether `ancestor` is a parent of `cluster`, or a parent of one of its ancestors.
bool is_ancestor(const CUT_HSSI_CLUSTER* ancestor, const CUT_HSSI_CLUSTER* cluster) {
    // The search starts at the parents, so a cluster does not count as its own ancestor unless the
    // links form a loop.
    std::vector<const CUT_HSSI_CLUSTER*> pending(cluster->get_parents().begin(), cluster->get_parents().end());
    std::vector<const CUT_HSSI_CLUSTER*> seen;
    while (!pending.empty()) {
        const CUT_HSSI_CLUSTER* next = pending.back();
        pending.pop_back();
        if (next == ancestor) return true;
        // A cluster can have several parents, so one ancestor may be reached along several paths.
        // Skipping those already seen avoids repeated work and ends the search even if the links
        // form a loop.
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
        seen.push_back(next);
        pending.insert(pending.end(), next->get_parents().begin(), next->get_parents().end());
    }
    return false;
}

}  // namespace

HSSI_NETLIST_UTIL::HSSI_NETLIST_UTIL(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                     DEV_FAMILY_ENUM user_family)
    : CUT_HSSI_NETLIST_UTIL(netlist, base_family, user_family),
      m_device_data(hinf_device_data_create(base_family, user_family, true)) {
    // The load limit has to be set before the reservation, which sizes the table by it: 60 entries
    // at 0.8 need at least 75 buckets.
    m_atom_clusters.max_load_factor(ATOM_TABLE_LOAD_LIMIT);
    m_atom_clusters.reserve(ATOM_TABLE_SIZE_REQUEST);
    build();
}

HSSI_NETLIST_UTIL::~HSSI_NETLIST_UTIL() {
    // A cluster is put in one type list, once, when it is created, so this deletes it once. Nested
    // clusters need no separate pass, since they are in the lists of their own types.
    for (CUT_HSSI_CLUSTER_LIST& clusters : m_clusters) {
        for (CUT_HSSI_CLUSTER* cluster : clusters) delete cluster;
        clusters.clear();
    }
    hinf_device_data_destroy(m_device_data);
}

// --- building -----------------------------------------------------------------------------------------

void HSSI_NETLIST_UTIL::build() {
    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> rule_lists[] = {m_device_data->get_cluster_infos(),
                                                                m_device_data->get_additional_cluster_infos()};
    // The elements named by the rules are gathered first, so that one pass over the netlist can
    // sort out the atoms that matter.
    HSSI_ELEMENT_ENUM_SET clustering_elements;
    for (const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD>& rules : rule_lists) {
        for (const HINF_CLUSTER_RECORD& rule : rules) {
            for (const HINF_CLUSTER_INFO& connection : rule.m_connections) {
                clustering_elements.reserve(clustering_elements.size() + 1);
                clustering_elements.insert(connection.m_src_element);
                clustering_elements.reserve(clustering_elements.size() + 1);
                clustering_elements.insert(connection.m_dst_element);
            }
        }
    }
    // Each rule visits only the atoms of its destination element.
    std::unordered_map<uint16_t, std::vector<CDB_ATOM_NODE*>> atoms_of_element;
    // With no netlist the table stays empty, the rules below match nothing, and the utility is
    // left without clusters.
    if (netlist() != nullptr) {
        for (auto it = netlist()->begin_node_list(TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
            if (clustering_elements.contains((*it)->get_element_enum()))
                atoms_of_element[(*it)->get_element_enum()].push_back(*it);
        }
    }
    // The additional rules run after the main ones, and their order within a list counts too: a
    // rule that names a member type can nest only clusters that exist by then.
    for (const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD>& rules : rule_lists) {
        for (const HINF_CLUSTER_RECORD& rule : rules) {
            for (const HINF_CLUSTER_INFO& connection : rule.m_connections) {
                auto dsts = atoms_of_element.find(connection.m_dst_element);
                if (dsts == atoms_of_element.end()) continue;
                for (CDB_ATOM_NODE* dst : dsts->second) {
                    // Connections are followed backwards, from input 0 of the destination's port
                    // to the single source that drives it. The link is made only if that source is
                    // used as the rule's output port and belongs to an atom of the rule's source
                    // element.
                    const CDB_ATOM_ITERM* iterm = dst->get_input_term_by_type(connection.m_dst_iport, 0);
                    const CDB_ATOM_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
                    if (source == nullptr || !source->is_used_as(connection.m_src_oport)) continue;
                    if (source->get_atom()->get_element_enum() != connection.m_src_element) continue;
                    link_atoms(source->get_atom(), dst, rule.m_cluster_type, connection.m_src_cluster_type,
                               connection.m_dst_cluster_type);
                }
            }
        }
    }
}

void HSSI_NETLIST_UTIL::link_atoms(CDB_ATOM_NODE* src, CDB_ATOM_NODE* dst, HINF_CLUSTER_TYPE_ENUM type,
                                   HINF_CLUSTER_TYPE_ENUM src_member_type, HINF_CLUSTER_TYPE_ENUM dst_member_type) {
    // The lookup climbs through ancestors, so an atom nested several levels below a cluster of the
    // rule's type counts as being in it already.
    CUT_HSSI_CLUSTER* src_cluster = find_cluster(type, src);
    CUT_HSSI_CLUSTER* dst_cluster = find_cluster(type, dst);
    if (src_cluster != nullptr && dst_cluster != nullptr) {
        if (src_cluster == dst_cluster) return;
        // The destination's cluster is absorbed into the source's.
        for (const CDB_ATOM_NODE* atom : dst_cluster->get_atoms()) {
            // The atoms' lists must be redirected before remove_cluster() deletes the absorbed
            // cluster, or they would keep dangling pointers.
            std::vector<CUT_HSSI_CLUSTER*>* clusters = atom_clusters(atom);
            if (clusters == nullptr) continue;
            // An atom held by both clusters just loses the absorbed one, so [D, S] becomes [S]
            // without a duplicate. Otherwise [D, X] becomes [S, X], which keeps the position that
            // find_cluster() searches by.
            const bool has_src = std::find(clusters->begin(), clusters->end(), src_cluster) != clusters->end();
            if (has_src) {
                clusters->erase(std::remove(clusters->begin(), clusters->end(), dst_cluster), clusters->end());
            } else {
                std::replace(clusters->begin(), clusters->end(), dst_cluster, src_cluster);
            }
        }
        src_cluster->adopt(dst_cluster);
        remove_cluster(dst_cluster);
    } else if (src_cluster != nullptr) {
        add_member(dst, src_cluster, dst_member_type);
    } else if (dst_cluster != nullptr) {
        add_member(src, dst_cluster, src_member_type);
    } else {
        // The type becomes an array index below, so it is checked before anything is allocated.
        HSSI_ASSERT(type >= 0 && type < HINF_CLUSTER_TYPE_MAX);
        auto* cluster = new CUT_HSSI_CLUSTER(type);
        add_member(src, cluster, src_member_type);
        add_member(dst, cluster, dst_member_type);
        // From here on the list owns the cluster, and the destructor will delete it.
        m_clusters[static_cast<size_t>(type)].push_back(cluster);
    }
}

void HSSI_NETLIST_UTIL::add_member(CDB_ATOM_NODE* atom, CUT_HSSI_CLUSTER* cluster, HINF_CLUSTER_TYPE_ENUM member_type) {
    CUT_HSSI_CLUSTER* member = nullptr;
    if (member_type != HINF_CLUSTER_TYPE_NONE) {
        // If the atom has no cluster of the named member type, `member` stays null and the atom
        // itself joins. Without a member type, the first of its clusters whose find_top() gives a
        // result is nested instead.
        member = find_cluster(member_type, atom);
    } else if (const std::vector<CUT_HSSI_CLUSTER*>* clusters = atom_clusters(atom)) {
        for (const CUT_HSSI_CLUSTER* held_in : *clusters) {
            member = held_in->find_top();
            if (member != nullptr) break;
        }
    }
    // A member that already contains the cluster would nest it in itself; the atom joins instead.
    if (member != nullptr && member != cluster && !is_ancestor(member, cluster)) {
        // The link is recorded on both sides: is_ancestor() climbs by parents, and the dump prints
        // both directions. The atom's own list is left alone, because find_cluster() reaches the
        // new parent through the member.
        member->add_parent(cluster);
        cluster->add_child(member);
        return;
    }
    // The first direct membership creates the atom's list. New clusters go at its end, so earlier
    // ones win in find_cluster().
    std::vector<CUT_HSSI_CLUSTER*>& clusters = m_atom_clusters[atom->get_id()];
    if (std::find(clusters.begin(), clusters.end(), cluster) == clusters.end()) clusters.push_back(cluster);
    cluster->add_child(atom);
}

void HSSI_NETLIST_UTIL::remove_cluster(CUT_HSSI_CLUSTER* cluster) {
    // The type is read while the cluster still exists. The caller must already have dropped the
    // atom-table pointers to it, since only the type list is updated here; the remaining clusters
    // keep their order.
    const int dst_cluster_type = cluster->get_type();
    HSSI_ASSERT(dst_cluster_type >= 0 && dst_cluster_type < HINF_CLUSTER_TYPE_MAX);
    CUT_HSSI_CLUSTER_LIST& clusters = m_clusters[static_cast<size_t>(dst_cluster_type)];
    clusters.erase(std::remove(clusters.begin(), clusters.end(), cluster), clusters.end());
    delete cluster;
}

// --- queries ------------------------------------------------------------------------------------------

std::vector<CUT_HSSI_CLUSTER*>* HSSI_NETLIST_UTIL::atom_clusters(const CDB_ATOM_NODE* atom) {
    // Using find() rather than operator[] keeps a mere query from adding an empty list for the
    // atom.
    auto it = m_atom_clusters.find(atom->get_id());
    return it != m_atom_clusters.end() ? &it->second : nullptr;
}

const std::vector<CUT_HSSI_CLUSTER*>* HSSI_NETLIST_UTIL::atom_clusters(const CDB_ATOM_NODE* atom) const {
    auto it = m_atom_clusters.find(atom->get_id());
    return it != m_atom_clusters.end() ? &it->second : nullptr;
}

const CUT_HSSI_CLUSTER_LIST* HSSI_NETLIST_UTIL::get_clusters(HINF_CLUSTER_TYPE_ENUM type) const {
    HSSI_ASSERT(type >= 0 && type < HINF_CLUSTER_TYPE_MAX);
    const CUT_HSSI_CLUSTER_LIST& clusters = m_clusters[static_cast<size_t>(type)];
    // The result points into the utility's own list, so it must not be used after the utility is
    // destroyed.
    return clusters.empty() ? nullptr : &clusters;
}

CUT_HSSI_CLUSTER* HSSI_NETLIST_UTIL::find_cluster(HINF_CLUSTER_TYPE_ENUM type, const CDB_ATOM_NODE* atom) const {
    const std::vector<CUT_HSSI_CLUSTER*>* clusters = atom != nullptr ? atom_clusters(atom) : nullptr;
    if (clusters == nullptr) return nullptr;
    for (const CUT_HSSI_CLUSTER* cluster : *clusters) {
        // If an atom sits directly in cluster A, and A is nested in B of the wanted type, the
        // climb from A returns B.
        if (CUT_HSSI_CLUSTER* found = cluster->find_ancestor(type)) return found;
    }
    return nullptr;
}

// --- the factory ----------------------------------------------------------------------------------------

CUT_HSSI_NETLIST_UTIL* HSSI_NETLIST_UTIL_FACTORY::create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                                         DEV_FAMILY_ENUM user_family) {
    return new HSSI_NETLIST_UTIL(netlist, base_family, user_family);
}

void HSSI_NETLIST_UTIL_FACTORY::destroy(CUT_HSSI_NETLIST_UTIL* util) { delete util; }

void hssi_register_netlist_util_factory() {
    // The library is given the address, so the factory must outlive this call. Being static, it
    // does, and a repeated call installs the same object again.
    static HSSI_NETLIST_UTIL_FACTORY factory;
    CUT_HSSI_NETLIST_UTIL::set_factory(&factory);
}
