/*
 * Compares the port each connection is made to with the port its route really arrives at, and
 * moves the atom's connections where they differ. rotate_input_ports collects the differences in a
 * map, complete_rotation_map closes it, the caller's update adjusts the parameters, and
 * rewire_input_ports moves the wires. The order matters: update and rewiring must both see the
 * completed map. The latch is a reference to state owned by the feature, so it links calls for
 * different cells. A cell with no atom or no moved port is left untouched.
 */
#include "features/hssi_iport_rotation_engine.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "modules/hssi_fpp_feature.h"
#include "modules/hssi_module_base.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_route.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"

#include <set>
#include <string>

namespace {

// The modification kind of an input-port rotation for the flow's permission service.
constexpr int PORT_ROTATION_MODIFICATION = 24;

DB_INPUT_PORT_TYPE port_type_of(const HSSI_IPORT_KEY& key) { return static_cast<DB_INPUT_PORT_TYPE>(key.first); }

// Looks the name up with index 0, so it tells only the port type; traces that need the index print
// it separately.
const char* port_symbol_name(const HSSI_IPORT_KEY& key) {
    return PCC_TRANSLATOR::get().iport_to_symbol(port_type_of(key), 0).cname();
}

// The feature's own environment takes precedence, with the global one as the fallback.
PFLOW_ENV* flow_env(const HSSI_FPP_FEATURE& feature) {
    return feature.env() != nullptr ? feature.env() : PFLOW_ENV::get();
}

bool may_modify(const HSSI_FPP_FEATURE& feature, const CDB_ATOM_NODE* atom) {
    return flow_env(feature)->may_modify_atom(atom, PORT_ROTATION_MODIFICATION, 0, 0, 0, false);
}

}  // namespace

// The line number is the same for every caller, so the text is what tells one failed condition
// from another.
void HSSI_IPORT_ROTATION_ENGINE::check(bool condition, const char* text) const {
    if (!condition) MSG_INTERNAL_ERROR::report(text, HSSI_COMPONENT, m_source_file, __LINE__);
}

bool HSSI_IPORT_ROTATION_ENGINE::rotate_input_ports(FPP_CELL* cell, const std::vector<HSSI_IPORT_KEY>& ports,
                                                    const PARAMETER_UPDATE& update) {
    check(cell != nullptr, "cell != NULL");
    const bool debug = cfg_is_on("hssi_debug_msg");
    const bool fpll_from_core_set_payload = cfg_is_on("fpll_from_core_set_payload", true);
    CDB_ATOM_NODE* atom = m_feature.atom_of_cell(cell);
    if (atom == nullptr) return true;
    // An atom that may not be modified sets the latch as well. From then on the adapter case adds
    // no map entry, so an adapter route alone does not lead to the read-only error below.
    if (!may_modify(m_feature, atom)) m_latch = true;

    HSSI_FPP_FEATURE& f = m_feature;
    HSSI_IPORT_ROTATION_MAP map;
    std::vector<HSSI_IPORT_KEY> unrotated;
    bool adapter_case = false;
    for (const HSSI_IPORT_KEY& port : ports) {
        // A port that is absent or undriven enters neither the map nor the unrotated list.
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type_of(port), port.second);
        if (iterm == nullptr || iterm->get_source() == nullptr) continue;
        CDB_ATOM_OTERM* src_oterm = iterm->get_source();
        CDB_ATOM_NODE* src_atom = src_oterm->get_atom();
        check(src_atom != nullptr, "src_atom != NULL");
        FPP_CELL* src_cell = f.fpp_design()->cell_with_payload(static_cast<FPP_PAYLOAD>(src_atom->get_id()));
        if (src_cell == nullptr) continue;

        // In both pairs the first symbol is the type of the ancestor cell that carries the port,
        // and the second is the port's symbol on that ancestor. Links are looked up on those
        // ancestors, not on the cells themselves.
        const std::pair<FPP_SYMBOL, FPP_SYMBOL> oport_pair = f.module()->oport_symbol_of(
            src_atom->get_element_enum(), src_oterm->get_any_usage_as(), src_oterm->get_literal_index());
        const std::pair<FPP_SYMBOL, FPP_SYMBOL> port_symbol_pair =
            f.module()->iport_symbol_of(atom->get_element_enum(), port_type_of(port), port.second);
        FPP_CELL* src_cluster_cell = src_cell->ancestor(oport_pair.first);
        check(src_cluster_cell != nullptr, "src_cluster_cell != NULL");
        FPP_CELL* cluster_cell = cell->ancestor(port_symbol_pair.first);
        check(cluster_cell != nullptr, "cluster_cell != NULL");
        // Without a location on all four cells there is no route to compare.
        if (src_cell->location() == nullptr || src_cluster_cell->location() == nullptr || cell->location() == nullptr ||
            cluster_cell->location() == nullptr)
            continue;

        for (const FPP_LINK* link : cluster_cell->get_links(port_symbol_pair.second)) {
            check(link->dst() == cluster_cell && link->dst_port() == port_symbol_pair.second,
                  "link.dst() == cluster_cell && link.dst_port() == port_symbol_pair.second");
            const FPP_CELL* link_src = link->src();
            // Another cell of the same type at the same location also counts as the source. The
            // source port must match too, since one source cell may drive several links.
            const bool from_source =
                link_src == src_cluster_cell || (link_src != nullptr && link_src->type() == src_cluster_cell->type() &&
                                                 link_src->location() == src_cluster_cell->location());
            if (!from_source || link->src_port() != oport_pair.second) continue;

            const std::vector<FPP_RR_NODE*> rr_nodes = fpp_get_route(link);
            check(rr_nodes.size() >= 2, "rr_nodes.size() >= 2");
            check(rr_nodes.front()->location() == src_cluster_cell->location() &&
                      rr_nodes.back()->location() == cluster_cell->location(),
                  "rr_nodes.front()->location() == src_cluster_cell->location() && rr_nodes.back()->location() == "
                  "cluster_cell->location()");
            const HSSI_PORT_RE_INFO* iport_re_info = nullptr;
            // Walks back from the destination and looks up only the first node that has a payload,
            // the one nearest the input port. The search ends there even if that node has no port
            // record.
            for (auto it = rr_nodes.rbegin(); it != rr_nodes.rend(); ++it) {
                if ((*it)->payload() != FPP_NO_PAYLOAD) {
                    if (f.device_info() != nullptr)
                        iport_re_info = f.device_info()->find_iport_re_info(static_cast<uint32_t>((*it)->payload()));
                    break;
                }
            }
            // A missing port record is an internal error while the configuration switch is on;
            // with it off, the link is skipped.
            if (iport_re_info == nullptr) {
                check(!fpll_from_core_set_payload, "iport_re_info != NULL");
                continue;
            }
            const HSSI_IPORT_KEY routed(static_cast<int32_t>(iport_re_info->m_port_type), iport_re_info->m_port_index);
            if (routed != port) {
                if (debug)
                    hssi_debug_trace("Iport rotation: src cell %s, dest cell %s", link_src->type().cname(),
                                     link->dst()->type().cname());
                // The connection is made to one port but its route ends at another: a connection
                // on (T,0) whose route arrives at (T,2) records (T,0)->(T,2).
                map[port] = routed;
            } else if (std::string(cell->type().cname()).find("CMU_FPLL_REFCLK_SELECT") != std::string::npos &&
                       link_src != nullptr &&
                       std::string(link_src->type().cname()).find("CMU_FPLL_REFCLK_SELECT_PLD_ADAPT") !=
                           std::string::npos) {
                // The adapter case: the core reaches the block through its adapter, so the first port of the
                // group selects it; done once per process, later cells only keep their wiring.
                if (!m_latch) {
                    // For ports A, B, C and an adapter route that arrives at B, this records A->B,
                    // replacing any entry A already had. A parameter that selects A is then
                    // switched to B.
                    map[ports.front()] = routed;
                    if (debug)
                        hssi_debug_trace("Iport rotation: src cell %s, dest cell %s", link_src->type().cname(),
                                         link->dst()->type().cname());
                }
                // Set even when the latch blocked the entry above. If other ports of this cell did
                // move, their parameters are updated but no wires are changed.
                adapter_case = true;
            } else {
                // The connection is already where its route ends. Such ports matter later only if
                // another port is to move onto them.
                unrotated.push_back(port);
            }
        }
    }
    // Leaving before the permission check means a read-only atom that needs no move raises no
    // error.
    if (map.empty()) return true;

    if (!may_modify(m_feature, atom)) {
        hssi_debug_trace("Iport rotation map: Atom id %d, Cell Name %s", static_cast<int>(atom->get_id()),
                         cell->name().c_str());
        for (const auto& [old_port, new_port] : map)
            hssi_debug_trace("old  %s to new %s\n", port_symbol_name(old_port), port_symbol_name(new_port));
        hssi_debug_trace("====End of input port Map =====\n");
        check(false, "Input Port Rotation is required and cannot be performed inside a read-only partition.");
        return true;
    }
    hssi_debug_trace("Iport rotation: Atom id %d, Cell Name %s", static_cast<int>(atom->get_id()),
                     cell->name().c_str());
    // Must come before the update and the rewiring, which both read the completed map.
    complete_rotation_map(map, unrotated);
    if (adapter_case) {
        m_latch = true;
        update(atom, map);
    } else {
        update(atom, map);
        rewire_input_ports(atom, map, flow_env(m_feature)->atom_mod_utility());
    }
    return true;
}

// Closes open chains by sending each port that only receives back to one that only gives. A->B,
// B->C leaves A as the free source and C as the free target, so C->A is added and the three ports
// form a cycle.
void HSSI_IPORT_ROTATION_ENGINE::complete_rotation_map(HSSI_IPORT_ROTATION_MAP& map,
                                                       const std::vector<HSSI_IPORT_KEY>& unrotated) {
    std::set<HSSI_IPORT_KEY> targets;
    for (const auto& [old_port, new_port] : map) {
        hssi_debug_trace("Iport rotation %s:%d ->%s:%d", port_symbol_name(old_port), static_cast<int>(old_port.second),
                         port_symbol_name(new_port), static_cast<int>(new_port.second));
        targets.insert(new_port);
    }
    // A port that stays put but is also a target gets an entry to itself. Without it, A->B would
    // make B a free target, and the pairing below would send B to A.
    for (const HSSI_IPORT_KEY& port : unrotated)
        if (targets.count(port) != 0 && map.count(port) == 0) map[port] = port;

    std::vector<HSSI_IPORT_KEY> free_sources;
    std::vector<HSSI_IPORT_KEY> free_targets;
    for (const auto& entry : map)
        if (targets.count(entry.first) == 0) free_sources.push_back(entry.first);
    for (const HSSI_IPORT_KEY& target : targets)
        if (map.count(target) == 0) free_targets.push_back(target);
    // The counts differ when ports share a target: A->C, B->C has free sources A and B but one
    // free target C. Only C->A is added, and B gets no partner.
    const size_t pairs = std::min(free_sources.size(), free_targets.size());
    // Free targets are by definition not yet keys of the map, so no recorded move is overwritten.
    // Both lists are in key order, which makes the pairing repeatable.
    for (size_t i = 0; i < pairs; ++i) map[free_targets[i]] = free_sources[i];
}

// Works in two passes, taking off all old connections before making any new one. In a swap A->B,
// B->A, moving A first would find B still driven, and A's connection would be dropped.
void HSSI_IPORT_ROTATION_ENGINE::rewire_input_ports(CDB_ATOM_NODE* atom, const HSSI_IPORT_ROTATION_MAP& map,
                                                    AMM_ATOM_MOD_UTILITY* utility) {
    if (utility == nullptr) return;
    std::map<HSSI_IPORT_KEY, AMM_CONNECTION> kept;
    for (const auto& [old_port, new_port] : map) {
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type_of(old_port), old_port.second);
        if (iterm == nullptr || !iterm->is_connected(false)) continue;
        AMM_CONNECTION removed;
        // Only a successful disconnect leaves a record; a port whose disconnect failed stays
        // driven and is treated so in the second pass.
        if (utility->disconnect(iterm, &removed)) kept[old_port] = removed;
    }
    // Entries run in key order, so when two old ports share a new port, the lower key is connected
    // first and the later one finds the port driven.
    for (const auto& [old_port, new_port] : map) {
        auto record = kept.find(old_port);
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type_of(new_port), new_port.second);
        if (iterm != nullptr && iterm->is_connected(false)) {
            if (iterm->get_source() != nullptr) {
                // The new port is driven again (it kept or regained its own connection): the connection taken
                // from the old port is not made and stays lost, so a user chasing it can find it here.
                if (record != kept.end())
                    hssi_debug_trace("Iport rotation: atom id %d drops the connection of %s:%d, since %s:%d is "
                                     "driven",
                                     static_cast<int>(atom->get_id()), port_symbol_name(old_port),
                                     static_cast<int>(old_port.second), port_symbol_name(new_port),
                                     static_cast<int>(new_port.second));
                continue;
            }
            // The new port is connected but has no source, so it is cleared to make room and what
            // was removed is discarded.
            AMM_CONNECTION scratch;
            utility->disconnect(iterm, &scratch);
        }
        // The old port had nothing to give, so the new port is left without a connection.
        if (record == kept.end()) continue;
        // A copy of the removed connection with only its destination port type and index changed;
        // the rest of the record goes on as it was taken off.
        AMM_CONNECTION moved = record->second;
        moved.m_dst_port_type = port_type_of(new_port);
        moved.m_dst_index = new_port.second;
        utility->connect(moved, false);
    }
}
