// Passes of the routing-graph build that sit between the graph and the port model: the PLD
// boundary tags, the unique port mappings behind the logical port bundles, the reachability
// tags and the groups of input ports that one core-fabric routing node feeds.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"

#include <algorithm>

namespace {

constexpr uint32_t CORE_FABRIC_BIT = HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC);

bool show_tag_routing_reachability() {
    static const bool on = cfg_is_on("hssi_device_info_show_tag_routing_reachability");
    return on;
}

bool show_unique_oport_to_dst_iport_map() {
    static const bool on = cfg_is_on("hssi_device_info_show_unique_oport_to_dst_iport_map");
    return on;
}

bool show_unique_iport_to_src_oport_map() {
    static const bool on = cfg_is_on("hssi_device_info_show_unique_iport_to_src_oport_map");
    return on;
}

bool show_pld_rr_node_fanouts_to_periph() {
    static const bool on = cfg_is_on("hssi_device_info_show_pld_rr_node_fanouts_to_periph");
    return on;
}

bool show_shared_iport_info_set_from_pld() {
    static const bool on = cfg_is_on("hssi_device_info_show_shared_iport_info_set_from_pld");
    return on;
}

// Whether two ordered sets share a member, walking both side by side.
template <typename SET> bool have_common_member(const SET& a, const SET& b) {
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HSSI_DEVICE_INFO::is_excluded_link_port_pair(const OPORT& oport, const IPORT& iport) {
    return (oport.m_port_type == HSSI_OPORT_EXCLUDED_LINK_SOURCE_A &&
            iport.m_port_type == HSSI_IPORT_EXCLUDED_LINK_DESTINATION_A) ||
           (oport.m_port_type == HSSI_OPORT_EXCLUDED_LINK_SOURCE_B &&
            iport.m_port_type == HSSI_IPORT_EXCLUDED_LINK_DESTINATION_B);
}

const std::set<HSSI_DEVICE_INFO::IPORT>* HSSI_DEVICE_INFO::find_oport_dst_iport_set(const OPORT& oport) const {
    auto it = m_oport_dst_iport_set_map.find(oport);
    return it != m_oport_dst_iport_set_map.end() ? &it->second : nullptr;
}

const std::set<HSSI_DEVICE_INFO::OPORT>* HSSI_DEVICE_INFO::find_iport_src_oport_set(const IPORT& iport) const {
    auto it = m_iport_src_oport_set_map.find(iport);
    return it != m_iport_src_oport_set_map.end() ? &it->second : nullptr;
}

const std::set<HSSI_DEVICE_INFO::OPORT>*
HSSI_DEVICE_INFO::find_te_test_atom_iport_src_oport_set(const IPORT& iport) const {
    auto it = m_te_test_atom_iport_src_oport_set_map.find(iport);
    return it != m_te_test_atom_iport_src_oport_set_map.end() ? &it->second : nullptr;
}

// ---------------------------------------------------------------------------------------------
// PLD boundary tags.

void HSSI_DEVICE_INFO::tag_boundary_nodes(bool fanins, uint32_t bits, const char* trace_format, uint32_t trace_flag) {
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        if ((m_routing_graph.get_flags(n) & CORE_FABRIC_BIT) != 0) continue;
        const uint32_t size = fanins ? m_routing_graph.get_fanin_size(n) : m_routing_graph.get_fanout_size(n);
        for (uint32_t k = 0; k < size; ++k) {
            const HSSI_NODE_ID other = fanins ? m_routing_graph.get_fanin(n, k) : m_routing_graph.get_fanout(n, k);
            if ((m_routing_graph.get_flags(other) & CORE_FABRIC_BIT) == 0) continue;
            if (show_tag_routing_reachability()) hssi_debug_trace(trace_format, trace_flag, m_routing_graph.get_gid(n));
            m_routing_graph.add_flags(n, bits);
            break;
        }
    }
}

void HSSI_DEVICE_INFO::tag_pld_to_periph_iports() {
    tag_boundary_nodes(true, HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT | HSSI_ROUTING_GRAPH::PLD_BOUNDARY,
                       "Tagging PLD to PERIPH IPORTs, set flag %x to RE: %u", HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT);
}

void HSSI_DEVICE_INFO::tag_periph_to_pld_oports() {
    tag_boundary_nodes(false, HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT | HSSI_ROUTING_GRAPH::PLD_BOUNDARY,
                       "Tagging PERIPH to PLD OPORTs, set flag %x to RE: %u", HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT);
}

// ---------------------------------------------------------------------------------------------
// Unique mappings.

void HSSI_DEVICE_INFO::build_unique_iport_to_src_oport_map(std::map<IPORT, OPORT>* iport_to_src_oport_map) const {
    HSSI_ASSERT(iport_to_src_oport_map != nullptr);
    iport_to_src_oport_map->clear();
    std::set<IPORT> rejected;
    for (const HSSI_PORT_RE_INFO& record : m_iport_re_info_array) {
        const IPORT key = iport_key_of(record);
        const HSSI_NODE_ID node = m_routing_graph.get_node_id(record.m_re_gid);
        bool kept = false;
        if (node != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID && m_routing_graph.get_fanin_size(node) == 1) {
            const HSSI_NODE_ID driver = m_routing_graph.get_fanin(node, 0);
            const HSSI_PORT_RE_INFO* driver_record =
                (m_routing_graph.get_flags(driver) & HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE) != 0
                    ? find_oport_re_info(m_routing_graph.get_gid(driver))
                    : nullptr;
            if (driver_record != nullptr) {
                const OPORT value = oport_key_of(*driver_record);
                auto [it, inserted] = iport_to_src_oport_map->emplace(key, value);
                kept = inserted || it->second == value;
            }
        }
        if (!kept) rejected.insert(key);
    }
    for (const IPORT& key : rejected) iport_to_src_oport_map->erase(key);

    if (show_unique_iport_to_src_oport_map()) {
        hssi_debug_trace("Input port to output port unique mappings:");
        for (const auto& [i, o] : *iport_to_src_oport_map) {
            hssi_debug_trace("(%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(i.m_element),
                             hssi_debug_iport_type_name(i.m_port_type), int{i.m_port_index},
                             hssi_debug_element_name(o.m_element), hssi_debug_oport_type_name(o.m_port_type),
                             int{o.m_port_index});
        }
    }
}

void HSSI_DEVICE_INFO::build_unique_oport_to_dst_iport_map(std::map<OPORT, IPORT>* oport_to_dst_iport_map) const {
    HSSI_ASSERT(oport_to_dst_iport_map != nullptr);
    oport_to_dst_iport_map->clear();
    std::set<OPORT> rejected;
    for (const HSSI_PORT_RE_INFO& record : m_oport_re_info_array) {
        const OPORT key = oport_key_of(record);
        const HSSI_NODE_ID node = m_routing_graph.get_node_id(record.m_re_gid);
        bool kept = false;
        if (node != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID && m_routing_graph.get_fanout_size(node) == 1) {
            const HSSI_NODE_ID load = m_routing_graph.get_fanout(node, 0);
            const HSSI_PORT_RE_INFO* load_record =
                (m_routing_graph.get_flags(load) & HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE) != 0
                    ? find_iport_re_info(m_routing_graph.get_gid(load))
                    : nullptr;
            if (load_record != nullptr) {
                const IPORT value = iport_key_of(*load_record);
                auto [it, inserted] = oport_to_dst_iport_map->emplace(key, value);
                kept = inserted || it->second == value;
            }
        }
        if (!kept) rejected.insert(key);
    }
    for (const OPORT& key : rejected) oport_to_dst_iport_map->erase(key);

    if (show_unique_oport_to_dst_iport_map()) {
        hssi_debug_trace("Output port to input port unique mappings:");
        for (const auto& [o, i] : *oport_to_dst_iport_map) {
            hssi_debug_trace("(%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(o.m_element),
                             hssi_debug_oport_type_name(o.m_port_type), int{o.m_port_index},
                             hssi_debug_element_name(i.m_element), hssi_debug_iport_type_name(i.m_port_type),
                             int{i.m_port_index});
        }
        hssi_debug_trace("Output port to core unique mappings:");
        for (const OPORT& o : m_unique_oport_mappings) {
            hssi_debug_trace("(%s, %s %d)", hssi_debug_element_name(o.m_element),
                             hssi_debug_oport_type_name(o.m_port_type), int{o.m_port_index});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reachability tags. Each pass shares one visited set among its seeds, so a node is tagged once
// with the union of the seeds' closures and the pass costs time linear in the graph.

void HSSI_DEVICE_INFO::tag_reachable_by_hssi_iport() {
    const DEV_DIE_INFO* die_info = get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    for (const HSSI_PORT_RE_INFO& r : m_iport_re_info_array) {
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        if (m_section_port_re_types[HSSI_SECTION_TRANSCEIVER].count(hssi_element_enum_of_gid(die_info, r.m_re_gid)) ==
            0)
            continue;
        if (m_logical_bundle_iports.count(iport_key_of(r)) != 0) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_HSSI_IPORT: iport (%s[%d] - %u) on block (%s - %u)",
                             hssi_debug_iport_type_name(static_cast<DB_INPUT_PORT_TYPE>(r.m_port_type)),
                             int{r.m_port_index}, r.m_re_gid,
                             hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        m_routing_graph.tag_fanin_closure(r.m_re_gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_IPORT, &visited);
    }
}

void HSSI_DEVICE_INFO::tag_reachable_by_hssi_oport() {
    const DEV_DIE_INFO* die_info = get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    for (const HSSI_PORT_RE_INFO& r : m_oport_re_info_array) {
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        if (m_section_port_re_types[HSSI_SECTION_TRANSCEIVER].count(hssi_element_enum_of_gid(die_info, r.m_re_gid)) ==
            0)
            continue;
        if (m_logical_bundle_oports.count(oport_key_of(r)) != 0) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_HSSI_OPORT: oport (%s[%d] - %u) on block (%s - %u)",
                             hssi_debug_oport_symbol_name(r.m_port_type), int{r.m_port_index}, r.m_re_gid,
                             hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        m_routing_graph.tag_fanout_closure(r.m_re_gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_OPORT, &visited);
    }
}

void HSSI_DEVICE_INFO::tag_reachable_by_any_iport() {
    const DEV_DIE_INFO* die_info = get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    for (const HSSI_PORT_RE_INFO& r : m_iport_re_info_array) {
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace(
                "Tagging REs which are REACHABLE_BY_ANY_IPORT from IPORT_RE_INFO_ARRAY: iport (%s[%d] - %u) on  block "
                "(%s - %u)",
                hssi_debug_iport_type_name(static_cast<DB_INPUT_PORT_TYPE>(r.m_port_type)), int{r.m_port_index},
                r.m_re_gid, hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        m_routing_graph.tag_fanin_closure(r.m_re_gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_IPORT, &visited);
    }
    if (!m_with_pld_routing) return;
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT) == 0) continue;
        const DEV_GLOBAL_ID gid = m_routing_graph.get_gid(n);
        if (show_tag_routing_reachability()) {
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_ANY_IPORT from PERIPH_TO_PLD_OPORT (%u)", gid);
        }
        m_routing_graph.tag_fanin_closure(gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_IPORT, &visited);
    }
}

void HSSI_DEVICE_INFO::tag_reachable_by_any_oport() {
    const DEV_DIE_INFO* die_info = get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    for (const HSSI_PORT_RE_INFO& r : m_oport_re_info_array) {
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace(
                "Tagging REs which are REACHABLE_BY_ANY_OPORT from OPORT_RE_INFO_ARRAY: oport (%s[%d] -%u) on block "
                "(%s - %u)",
                hssi_debug_oport_symbol_name(r.m_port_type), int{r.m_port_index}, r.m_re_gid,
                hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        m_routing_graph.tag_fanout_closure(r.m_re_gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_OPORT, &visited);
    }
    if (!m_with_pld_routing) return;
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT) == 0) continue;
        const DEV_GLOBAL_ID gid = m_routing_graph.get_gid(n);
        if (show_tag_routing_reachability()) {
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_ANY_OPORT from PLD_TO_PERIPH_IPORT (%u)", gid);
        }
        m_routing_graph.tag_fanout_closure(gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_OPORT, &visited);
    }
}

void HSSI_DEVICE_INFO::tag_reachable_by_top_blc_port() {
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE) == 0) continue;
        const DEV_GLOBAL_ID gid = m_routing_graph.get_gid(n);
        if (show_tag_routing_reachability())
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_TOP_BLC_PORT from (%u)", gid);
        m_routing_graph.tag_fanout_closure_in_top_block(gid, HSSI_ROUTING_GRAPH::REACHABLE_BY_TOP_BLC_PORT, &visited);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared input ports.

void HSSI_DEVICE_INFO::build_shared_iport_info_from_pld() {
    const DEV_DIE_INFO* die_info = get_die_info();
    const bool show_fanouts = show_pld_rr_node_fanouts_to_periph();
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    std::vector<DEV_GLOBAL_ID> gids;
    std::set<IPORT> fed_iports;
    std::set<std::set<IPORT>> groups;

    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT) == 0) continue;
        const DEV_GLOBAL_ID node_gid = m_routing_graph.get_gid(n);
        fed_iports.clear();
        visited.clear();
        gids.clear();
        m_routing_graph.collect_fanout_res_with_flags(&gids, node_gid, HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE, &visited,
                                                      HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_0) |
                                                          CORE_FABRIC_BIT);
        if (show_fanouts) {
            hssi_debug_trace("HSSI: fabric-facing rr_node (gid %u) fanouts to %lu iports as shown below:", node_gid,
                             static_cast<unsigned long>(gids.size()));
        }
        for (DEV_GLOBAL_ID gid : gids) {
            const HSSI_PORT_RE_INFO* record = find_iport_re_info(gid);
            if (record == nullptr) continue;
            IPORT key = iport_key_of(*record);
            key.m_element = hssi_mapped_block_element(die_info, key.m_element, record->m_block_gid);
            fed_iports.insert(key);
            if (show_fanouts) {
                hssi_debug_trace("    |--(GID: %u): (%s, %s, %d)", gid, hssi_debug_element_name(key.m_element),
                                 hssi_debug_iport_type_name(key.m_port_type), int{key.m_port_index});
            }
        }
        if (fed_iports.size() < 2) continue;
        groups.insert(fed_iports);
        if (show_fanouts) {
            hssi_debug_trace("HSSI: Fabric rr_node (gid %u) has %lu types of fanouts as shown below:", node_gid,
                             static_cast<unsigned long>(fed_iports.size()));
            for (const IPORT& i : fed_iports) {
                hssi_debug_trace("    |--(%s, %s, %d)", hssi_debug_element_name(i.m_element),
                                 hssi_debug_iport_type_name(i.m_port_type), int{i.m_port_index});
            }
        }
    }

    merge_shared_iport_groups(groups, &m_shared_iport_sets, &m_shared_iport_info_map);

    if (show_shared_iport_info_set_from_pld()) {
        hssi_debug_trace("Shared input port types that driven from the PLD:");
        for (const auto& [key, set] : m_shared_iport_info_map) {
            hssi_debug_trace("    (%s, %s, %d) ->", hssi_debug_element_name(key.m_element),
                             hssi_debug_iport_type_name(key.m_port_type), int{key.m_port_index});
            for (const IPORT& member : *set) {
                hssi_debug_trace("        (%s, %s, %d)", hssi_debug_element_name(member.m_element),
                                 hssi_debug_iport_type_name(member.m_port_type), int{member.m_port_index});
            }
        }
    }
}

// The groups come as an ordered set, so the merge sees them in lexicographic order whatever
// the order in which the fabric nodes found them: the stored sets depend on the groups alone.
// The merge is one pass on purpose: a group joins the first stored set it overlaps, and stored
// sets are not merged with each other, so ports fed from unrelated fabric nodes keep apart
// representatives instead of collapsing into one chain-connected set.
void HSSI_DEVICE_INFO::merge_shared_iport_groups(const std::set<std::set<IPORT>>& groups,
                                                 std::deque<std::set<IPORT>>* shared_iport_sets,
                                                 std::map<IPORT, std::set<IPORT>*>* shared_iport_info_map) {
    shared_iport_sets->clear();
    shared_iport_info_map->clear();
    for (const std::set<IPORT>& group : groups) {
        auto overlapping =
            std::find_if(shared_iport_sets->begin(), shared_iport_sets->end(),
                         [&group](const std::set<IPORT>& stored) { return have_common_member(stored, group); });
        if (overlapping != shared_iport_sets->end()) {
            overlapping->insert(group.begin(), group.end());
        } else {
            shared_iport_sets->push_back(group);
        }
    }
    for (std::set<IPORT>& stored : *shared_iport_sets) {
        for (const IPORT& member : stored) (*shared_iport_info_map)[member] = &stored;
    }
}
