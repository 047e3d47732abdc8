/*
 * Builds locations and routing nodes on the placer's device and cells on its design, then groups
 * them into clusters. The payload ties the parts together: creation stores a gid or an atom id in
 * it, and the later lookups find the object, or the atom behind it, by that number. Cell
 * clustering follows the atom netlist from cell to atom to fanout atoms and back to cells, and all
 * grouping ends in cluster_groups. The device or design must be set before anything is created,
 * and the name, coordinate and atom lookups need their providers. Merge and cluster requests are
 * also recorded in call order.
 */
#include "platform/fpp/pcc_module.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_atom_info.h"
#include "platform/fpp/pcc_gid_info.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

PCC_MODULE::PCC_MODULE() = default;
PCC_MODULE::~PCC_MODULE() = default;

// Every module without an owner shares one function-local static whose file prefix is empty, so
// callers can use the result without a null test.
const PCC_MODULE_OWNER* PCC_MODULE::get_owner() const {
    static const PCC_MODULE_OWNER no_owner;
    return m_owner != nullptr ? m_owner : &no_owner;
}

// The translator's port tables are asked by element, so the placer symbol is first turned back
// into its element; the method is virtual, so a derived module can name its ports differently.
std::pair<FPP_SYMBOL, FPP_SYMBOL> PCC_MODULE::iport_enum_to_symbol(FPP_SYMBOL element_symbol,
                                                                   DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    return translator.iport_to_symbols(translator.symbol_to_element(element_symbol), port_type, index);
}

std::pair<FPP_SYMBOL, FPP_SYMBOL> PCC_MODULE::oport_enum_to_symbol(FPP_SYMBOL element_symbol,
                                                                   DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    return translator.oport_to_symbols(translator.symbol_to_element(element_symbol), port_type, index);
}

bool PCC_MODULE::merge_atoms_with_custom_checker(FPP_SYMBOL location_type, PCC_MERGE_LEGALITY* legality,
                                                 PCC_MERGE_LOG* log, std::vector<FPP_LOCATION*>* locations, bool flag) {
    FPP_CHECK(location_type != FPP_NULL);
    // The record keeps the caller's raw legality, log and locations pointers, so they can be
    // followed later only while those objects still exist.
    m_merge_requests.push_back(PCC_MERGE_REQUEST{location_type, legality, log, locations, flag});
    return true;
}

// --- device creation ----------------------------------------------------------------------------

FPP_LOCATION* PCC_MODULE::create_location(FPP_SYMBOL type, const std::string& name) {
    FPP_CHECK(m_fpp_device != NULL);
    return m_fpp_device->create_location(type, name);
}

FPP_LOCATION* PCC_MODULE::create_location_with_gid(FPP_SYMBOL type, DEV_GLOBAL_ID gid) {
    FPP_CHECK(m_fpp_device != NULL);
    const PCC_GID_INFO* gid_info = this->gid_info();
    if (gid_info == nullptr) FPP_INTERNAL_ERROR("m_gid_info != NULL");
    FPP_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    FPP_LOCATION* location = m_fpp_device->create_location(type, gid_info->name_of(gid));
    // The gid must be stored as payload: get_gid_from_fpp_location reads it back, and
    // placed_or_constrained_location finds the location by it.
    location->set_payload(gid);
    PCC_GID_COORDINATES at = gid_info->coordinates_of(gid);
    location->set_exact_coordinate(at.x, at.y, at.z);
    return location;
}

FPP_RR_NODE* PCC_MODULE::create_or_get_node(DEV_GLOBAL_ID gid, FPP_LOCATION* location, FPP_SYMBOL type) {
    FPP_CHECK(m_fpp_device != NULL);
    FPP_CHECK(gid != DEV_ILLEGAL_GLOBAL_ID);
    // Looking first keeps one node per gid. A node that is found comes back unchanged, with the
    // location and type arguments ignored, and this path needs no gid provider.
    if (FPP_RR_NODE* existing = m_fpp_device->get_rr_node_by_payload(gid)) return existing;
    const PCC_GID_INFO* gid_info = this->gid_info();
    if (gid_info == nullptr) FPP_INTERNAL_ERROR("m_gid_info != NULL");
    FPP_RR_NODE* node = location != nullptr ? FPP_RR_NODE::create(location, type, false, true)
                                            : FPP_RR_NODE::create(m_fpp_device, true);
    node->set_payload(gid);
    node->set_name(gid_info->name_of(gid));
    PCC_GID_COORDINATES at = gid_info->coordinates_of(gid);
    node->set_coordinates(at.x, at.y);
    return node;
}

// With a parent type, the location's single ancestor of that type (if any) is clustered in its place.
static FPP_LOCATION* clustered_in_place_of(FPP_LOCATION* location, FPP_SYMBOL parent_type) {
    if (parent_type.is_null()) return location;
    std::vector<FPP_LOCATION*> parent_ancestors = location->get_ancestors_with_type(parent_type);
    // Two ancestors of the parent type would leave it open which one to cluster, so that counts as
    // an error rather than a choice.
    FPP_CHECK(parent_ancestors.size() <= 1);
    return parent_ancestors.empty() ? location : parent_ancestors.front();
}

// Reuses a cluster when either side already has one and makes a new one only when neither does. If
// both have clusters, they must match; if one has, the other location is added to it. Each side is
// first replaced by its ancestor of the given parent type, so whole parents are clustered rather
// than the blocks inside them.
FPP_LOCATION* PCC_MODULE::create_clustered_location(FPP_SYMBOL cluster_type, FPP_LOCATION* first, FPP_LOCATION* second,
                                                    int index, FPP_SYMBOL first_parent_type,
                                                    FPP_SYMBOL second_parent_type, bool* created) {
    FPP_CHECK(cluster_type != FPP_NULL);
    FPP_CHECK(first != NULL);
    FPP_CHECK(second != NULL);
    FPP_CHECK(m_fpp_device != NULL);
    // Cleared up front so that each path that reuses a cluster reports false; only the creation at
    // the end sets it to true.
    if (created != nullptr) *created = false;
    first = clustered_in_place_of(first, first_parent_type);
    second = clustered_in_place_of(second, second_parent_type);

    std::vector<FPP_LOCATION*> first_clusters = first->get_ancestors_with_type(cluster_type);
    std::vector<FPP_LOCATION*> second_clusters = second->get_ancestors_with_type(cluster_type);
    if (!first_clusters.empty() && !second_clusters.empty()) {
        // Each cluster above the first location must also be above the second. With A above the
        // first and A and B above the second, the check passes and A is returned; the other way
        // round, B has no match and an internal error is raised.
        for (FPP_LOCATION* cluster : first_clusters)
            if (std::find(second_clusters.begin(), second_clusters.end(), cluster) == second_clusters.end())
                FPP_INTERNAL_ERROR("Non-matching Parents for blocks to be clustered");
        return first_clusters.front();
    }
    if (!first_clusters.empty()) {
        // The second location has no cluster of this type yet, so it joins all those above the
        // first, not just the one returned.
        for (FPP_LOCATION* cluster : first_clusters) cluster->add_child(second);
        return first_clusters.front();
    }
    if (!second_clusters.empty()) {
        for (FPP_LOCATION* cluster : second_clusters) cluster->add_child(first);
        return second_clusters.front();
    }
    // The number comes from the caller, not from a counter here: index 3 gives the type's name
    // followed by "_3". Keeping names distinct is therefore up to the caller.
    std::string name = std::string(cluster_type.cname()) + "_" + std::to_string(index);
    FPP_LOCATION* cluster = m_fpp_device->create_location(cluster_type, name);
    // A cluster stands at the lower corner of the two blocks it is made of, so that the clusters of one
    // channel (and the channel's duplex cluster) share one point.
    cluster->set_exact_coordinate(std::min(first->x(), second->x()), std::min(first->y(), second->y()),
                                  std::min(first->z(), second->z()));
    cluster->add_child(first);
    // Both sides can be the same location, for instance when two blocks were replaced by one
    // shared parent; it must then be added only once.
    if (second != first) cluster->add_child(second);
    if (created != nullptr) *created = true;
    return cluster;
}

// The range is tested before the cast, so a negative payload, or one not below the illegal id,
// yields the illegal id instead of being converted into an unrelated gid.
static DEV_GLOBAL_ID gid_of_payload(FPP_PAYLOAD payload) {
    if (payload < 0 || payload >= static_cast<FPP_PAYLOAD>(DEV_ILLEGAL_GLOBAL_ID)) return DEV_ILLEGAL_GLOBAL_ID;
    return static_cast<DEV_GLOBAL_ID>(payload);
}

DEV_GLOBAL_ID PCC_MODULE::get_gid_from_fpp_location(const FPP_LOCATION* location) {
    return location == nullptr ? DEV_ILLEGAL_GLOBAL_ID : gid_of_payload(location->payload());
}

DEV_GLOBAL_ID PCC_MODULE::get_gid_from_fpp_rr_node(const FPP_RR_NODE* node) {
    return node == nullptr ? DEV_ILLEGAL_GLOBAL_ID : gid_of_payload(node->payload());
}

// --- design creation ----------------------------------------------------------------------------

FPP_CELL* PCC_MODULE::create_cell(FPP_SYMBOL type, const CDB_ATOM_NODE* atom) {
    FPP_CHECK(m_fpp_design != NULL);
    FPP_CHECK(atom != NULL);
    const PCC_ATOM_INFO* atom_info = this->atom_info();
    if (atom_info == nullptr) FPP_INTERNAL_ERROR("m_atom_info != NULL");
    FPP_CELL* cell = FPP_CELL::create(m_fpp_design, this);
    cell->set_type(type);
    cell->set_name(atom_info->name_of(atom));
    // The atom id as payload is what lets cell_with_payload find this cell from a fanout atom, and
    // get_atom_from_fpp_cell get back to the atom.
    cell->set_payload(atom_info->id_of(atom));
    return cell;
}

FPP_CELL* PCC_MODULE::create_cell(FPP_SYMBOL type, const std::string& name) {
    FPP_CHECK(m_fpp_design != NULL);
    FPP_CELL* cell = FPP_CELL::create(m_fpp_design, this);
    cell->set_type(type);
    cell->set_name(name);
    return cell;
}

// Works in two passes. The first only reads, settling for each group the existing cluster and the
// top cells to add; the second creates clusters and adds children. Keeping all refusals in the
// first pass is what makes a false result leave the design untouched.
bool PCC_MODULE::cluster_groups(FPP_SYMBOL type, const std::vector<std::vector<FPP_CELL*>>& groups,
                                std::vector<FPP_CELL*>* clusters_out) {
    // A cell already held by a cluster joins through its outermost holder: the cluster of the type that
    // holds it, else its top cell (an I/O buffer brings its whole I/O cluster, a channel its channel
    // cluster). A group spread over two clusters of the type cannot be clustered: the request fails
    // before anything changes.
    std::vector<FPP_CELL*> existing(groups.size(), nullptr);
    std::vector<std::vector<FPP_CELL*>> members(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        for (FPP_CELL* cell : groups[g]) {
            // The search starts at the parent, so a cell that is itself of the cluster type does
            // not count as its own cluster.
            FPP_CELL* of_type = cell->parent() != nullptr ? cell->parent()->ancestor(type) : nullptr;
            if (of_type == nullptr) {
                FPP_CELL* top = cell->top_ancestor();
                // Several cells of a group can share one top cell: two buffers inside one I/O
                // cluster add that cluster once, not twice.
                if (std::find(members[g].begin(), members[g].end(), top) == members[g].end()) members[g].push_back(top);
                continue;
            }
            if (existing[g] != nullptr && existing[g] != of_type) return false;
            existing[g] = of_type;
        }
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        FPP_CELL* cluster = existing[g];
        if (cluster == nullptr) {
            cluster = FPP_CELL::create(m_fpp_design, this);
            cluster->set_type(type);
            // The counter belongs to the module, is shared by all cluster types and moves only
            // when a cluster is made: a first cluster of type A is A_0, and a following one of
            // type B is B_1.
            cluster->set_name(std::string(type.cname()) + "_" + std::to_string(m_cluster_cell_count++));
        }
        // A member can be the cluster itself, when a group lists both the cluster and a cell
        // inside it, and must not become its own child. A member that an earlier group of this
        // call has already placed has a parent by now and stays there.
        for (FPP_CELL* cell : members[g])
            if (cell != cluster && cell->parent() == nullptr) cluster->add_child(cell);
        // Two groups can resolve to the same existing cluster, which is reported once.
        if (clusters_out != nullptr &&
            std::find(clusters_out->begin(), clusters_out->end(), cluster) == clusters_out->end())
            clusters_out->push_back(cluster);
    }
    return true;
}

// Draws links between cells whose atoms are connected in the netlist. The caller must have made
// sure that both the atom provider and the design exist, since neither is tested here.
void PCC_MODULE::link_connected_cells(const PCC_CLUSTER_INFO& info) {
    const PCC_ATOM_INFO* atom_info = this->atom_info();
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    // A link needs a concrete port, so the any-index wildcard is drawn on port 0. The fanout query
    // below still gets the wildcard itself and so matches the netlist as requested.
    const auto index_of = [](uint16_t index) { return index == PCC_ANY_PORT_INDEX ? uint16_t{0} : index; };
    for (const PCC_CLUSTERING_CONNECTION& connection : info.m_connections) {
        if (connection.m_flag == 0) continue;
        const FPP_SYMBOL src_port = translator
                                        .oport_to_symbols(translator.symbol_to_element(connection.m_src_type),
                                                          connection.m_src_port_type, index_of(connection.m_src_index))
                                        .second;
        const FPP_SYMBOL dst_port = translator
                                        .iport_to_symbols(translator.symbol_to_element(connection.m_dst_type),
                                                          connection.m_dst_port_type, index_of(connection.m_dst_index))
                                        .second;
        const std::vector<FPP_CELL*> sources = m_fpp_design->cells(connection.m_src_type);
        for (FPP_CELL* src : sources) {
            CDB_ATOM_NODE* atom = get_atom_from_fpp_cell(src);
            // Cells made by name alone, clusters among them, stand for no atom and so have no
            // fanout to follow.
            if (atom == nullptr) continue;
            for (CDB_ATOM_NODE* load : atom_info->fanout_atoms(atom, connection.m_src_port_type, connection.m_src_index,
                                                               connection.m_dst_port_type, connection.m_dst_index)) {
                FPP_CELL* dst = m_fpp_design->cell_with_payload(atom_info->id_of(load));
                if (dst == nullptr || dst == src || dst->type() != connection.m_dst_type) continue;
                const std::vector<FPP_LINK*>& at_port = dst->get_links(dst_port);
                // Source cell and both ports must all agree, so repeating a request adds no second
                // link, while a link between the same cells on other ports still gets made.
                const bool linked = std::any_of(at_port.begin(), at_port.end(), [&](const FPP_LINK* link) {
                    return link->src() == src && link->src_port() == src_port && link->dst() == dst;
                });
                if (!linked) FPP_LINK::create(src, src_port, dst, dst_port, false);
            }
        }
    }
}

bool PCC_MODULE::cluster_cells(const PCC_CLUSTER_INFO& info) {
    // Recorded before any test, so a request that is later refused, or that does nothing for lack
    // of a netlist, can still be read back.
    m_cluster_requests.push_back(info);
    const PCC_ATOM_INFO* atom_info = this->atom_info();
    if (atom_info == nullptr) return true;
    if (info.m_type.is_null()) {
        if (m_fpp_design != nullptr) link_connected_cells(info);
        return true;
    }
    FPP_CHECK(m_fpp_design != NULL);

    // Cells joined by a requested connection of the atom netlist end in one group (union-find).
    std::unordered_map<FPP_CELL*, FPP_CELL*> root_of;
    std::vector<FPP_CELL*> first_seen;
    // Returns the representative of a cell's group, entering an unknown cell as a group of its
    // own. Afterwards each cell on the path points straight at the root: with c under b and b
    // under a, looking up c returns a and leaves c directly under a.
    auto find = [&](FPP_CELL* cell) {
        auto [it, inserted] = root_of.emplace(cell, cell);
        if (inserted) first_seen.push_back(cell);
        FPP_CELL* root = it->second;
        while (root_of[root] != root) root = root_of[root];
        for (FPP_CELL* c = cell; root_of[c] != root;) {
            FPP_CELL* next = root_of[c];
            root_of[c] = root;
            c = next;
        }
        return root;
    };
    for (const PCC_CLUSTERING_CONNECTION& connection : info.m_connections) {
        const std::vector<FPP_CELL*> sources = m_fpp_design->cells(connection.m_src_type);
        for (FPP_CELL* src : sources) {
            CDB_ATOM_NODE* atom = get_atom_from_fpp_cell(src);
            if (atom == nullptr) continue;
            std::vector<CDB_ATOM_NODE*> loads =
                atom_info->fanout_atoms(atom, connection.m_src_port_type, connection.m_src_index,
                                        connection.m_dst_port_type, connection.m_dst_index);
            for (CDB_ATOM_NODE* load : loads) {
                FPP_CELL* dst = m_fpp_design->cell_with_payload(atom_info->id_of(load));
                // A load may have no cell in the design, may be the source cell itself, or may be
                // of another type than the connection names; none of these joins a group.
                if (dst == nullptr || dst == src || dst->type() != connection.m_dst_type) continue;
                FPP_CELL* a = find(src);
                FPP_CELL* b = find(dst);
                if (a != b) root_of[b] = a;
            }
        }
    }
    std::vector<std::vector<FPP_CELL*>> groups;
    std::unordered_map<FPP_CELL*, size_t> group_of_root;
    // Walking the cells in the order they were first seen, not in hash-map order, keeps group
    // order and cluster numbering independent of pointer values. Connections a to b, b to c and d
    // to e give the groups a, b, c and d, e. Cells that no connection reached are in no group and
    // get no cluster.
    for (FPP_CELL* cell : first_seen) {
        // The root is looked up again because groups may have been joined after the cell was first
        // seen.
        FPP_CELL* root = find(cell);
        auto [it, inserted] = group_of_root.emplace(root, groups.size());
        if (inserted) groups.emplace_back();
        groups[it->second].push_back(cell);
    }
    return cluster_groups(info.m_type, groups, nullptr);
}

// The ports and the connection are only recorded; the two cells are clustered without asking the
// netlist whether they are connected. On refusal neither output container is touched.
bool PCC_MODULE::cluster_pair(FPP_CELL* src, DB_OUTPUT_PORT_TYPE oport, uint16_t oindex, FPP_CELL* dst,
                              DB_INPUT_PORT_TYPE iport, uint16_t iindex, FPP_SYMBOL cluster_type,
                              const PCC_CLUSTERING_CONNECTION& connection, std::vector<FPP_CELL*>* clusters,
                              std::map<FPP_CELL*, FPP_CELL*>* cluster_of) {
    FPP_CHECK(src != NULL);
    FPP_CHECK(dst != NULL);
    m_cluster_pair_requests.push_back(
        PCC_CLUSTER_PAIR_REQUEST{src, oport, oindex, dst, iport, iindex, cluster_type, connection});
    if (cluster_type.is_null()) return true;
    FPP_CHECK(m_fpp_design != NULL);
    std::vector<FPP_CELL*> pair{src};
    if (dst != src) pair.push_back(dst);
    std::vector<std::vector<FPP_CELL*>> groups{pair};
    std::vector<FPP_CELL*> made;
    // One group goes in, so success leaves exactly one cluster in the list and taking its front is
    // valid.
    if (!cluster_groups(cluster_type, groups, &made)) return false;
    if (clusters != nullptr && std::find(clusters->begin(), clusters->end(), made.front()) == clusters->end())
        clusters->push_back(made.front());
    if (cluster_of != nullptr) {
        (*cluster_of)[src] = made.front();
        (*cluster_of)[dst] = made.front();
    }
    return true;
}

void PCC_MODULE::init_restrict() { ++m_restrict_depth; }

void PCC_MODULE::remove_restrict() {
    FPP_CHECK(m_restrict_depth > 0);
    --m_restrict_depth;
}

CDB_ATOM_NODE* PCC_MODULE::get_atom_from_fpp_cell(const FPP_CELL* cell) const {
    const PCC_ATOM_INFO* atom_info = this->atom_info();
    if (cell == nullptr || atom_info == nullptr || cell->payload() == FPP_NO_PAYLOAD) return nullptr;
    return atom_info->atom_of(cell->payload());
}

FPP_LOCATION* PCC_MODULE::placed_or_constrained_location(const FPP_CELL* cell) const {
    if (cell == nullptr) return nullptr;
    // An actual placement wins over the region constraint, which is consulted only while the cell
    // has no location.
    return cell->location() != nullptr ? cell->location() : cell->region_constraint().location();
}

FPP_LOCATION* PCC_MODULE::placed_or_constrained_location(const CDB_ATOM_NODE* atom) const {
    if (atom == nullptr || m_fpp_design == nullptr) return nullptr;
    if (FPP_LOCATION* location = placed_or_constrained_location(m_fpp_design->cell_with_payload(atom->get_id())))
        return location;
    // Before the placer's design holds the atom (or while its cell stands nowhere), the flow's location
    // constraint of the atom answers: the user's location assignment of a pin, say.
    const PFLOW_LOCATION_CONSTRAINTS* constraints =
        PFLOW_ENV::exists() ? PFLOW_ENV::get()->location_constraints() : nullptr;
    const PFLOW_REGION_CONSTRAINT* constraint =
        constraints != nullptr ? constraints->get_region_constraint(atom) : nullptr;
    // Only a constraint to a single location carries a gid to look up; one that names a wider
    // region gives null.
    if (constraint == nullptr || !constraint->is_location() || m_fpp_device == nullptr) return nullptr;
    // This finds locations whose payload is their gid, as create_location_with_gid sets it.
    return m_fpp_device->get_location_by_payload(static_cast<FPP_PAYLOAD>(constraint->location_gid()));
}
