// Passes of the routing-graph build that sit between the graph and the port model: the PLD
// boundary tags, the unique port mappings behind the logical port bundles, the reachability
// tags and the groups of input ports that one core-fabric routing node feeds.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_info_port_side.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"

#include <algorithm>

namespace {

// A node's section is kept as a bit in its flags, so one mask test tells whether the node belongs
// to the core fabric.
constexpr uint32_t CORE_FABRIC_BIT = HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC);

bool show_tag_routing_reachability() {
    // The switch is read on the first call and kept for the rest of the process, which makes the
    // test cheap enough for the per-node loops below; changing the setting later has no effect.
    static const bool on = cfg_is_on("hssi_device_info_show_tag_routing_reachability");
    return on;
}

// What the mirrored passes print, by direction: [FANIN].
struct UNIQUE_MAP_DUMP {
    const char* show_switch;
    const char* header;
};
// Indexed by the bool FANIN, so the order matters: entry 0 is the fan-out direction, which starts
// at output ports, and entry 1 the fan-in direction, which starts at input ports.
constexpr UNIQUE_MAP_DUMP UNIQUE_MAP_DUMPS[2] = {
    {"hssi_device_info_show_unique_oport_to_dst_iport_map", "Output port to input port unique mappings:"},
    {"hssi_device_info_show_unique_iport_to_src_oport_map", "Input port to output port unique mappings:"},
};

template <bool FANIN> bool show_unique_port_map() {
    // Each instantiation has its own static, so the two directions are switched independently.
    static const bool on = cfg_is_on(UNIQUE_MAP_DUMPS[FANIN].show_switch);
    return on;
}

// A reachability tag of one direction: its bits and the trace lines of its seeds.
struct REACHABILITY_TAG {
    // These bits are both set on the nodes reached and, for the transceiver-port tags, tested by
    // the any-port pass to find nodes already covered.
    uint32_t bits;
    // The format must take, in this order, the port type name, port index, RE gid, element name
    // and block gid, because both port passes hand over their arguments that way.
    const char* port_seed_line;
    // Takes the node's gid alone. It is null in HSSI_PORT_TAGS because the transceiver-port pass
    // has no boundary seeds and does not print it.
    const char* boundary_seed_line;
};
constexpr REACHABILITY_TAG HSSI_PORT_TAGS[2] = {
    {HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_OPORT,
     "Tagging REs which are REACHABLE_BY_HSSI_OPORT: oport (%s[%d] - %u) on block (%s - %u)", nullptr},
    {HSSI_ROUTING_GRAPH::REACHABLE_BY_HSSI_IPORT,
     "Tagging REs which are REACHABLE_BY_HSSI_IPORT: iport (%s[%d] - %u) on block (%s - %u)", nullptr},
};
constexpr REACHABILITY_TAG ANY_PORT_TAGS[2] = {
    {HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_OPORT,
     "Tagging REs which are REACHABLE_BY_ANY_OPORT from OPORT_RE_INFO_ARRAY: oport (%s[%d] -%u) on block (%s - %u)",
     "Tagging REs which are REACHABLE_BY_ANY_OPORT from PLD_TO_PERIPH_IPORT (%u)"},
    {HSSI_ROUTING_GRAPH::REACHABLE_BY_ANY_IPORT,
     "Tagging REs which are REACHABLE_BY_ANY_IPORT from IPORT_RE_INFO_ARRAY: iport (%s[%d] - %u) on  block (%s - %u)",
     "Tagging REs which are REACHABLE_BY_ANY_IPORT from PERIPH_TO_PLD_OPORT (%u)"},
};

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
    // Relies on both sets being sorted by the same operator<, and needs at most one step per
    // element of the two. For {1, 4, 7} and {2, 4} it skips 1, then 2, and stops at the shared 4.
    // An empty set shares nothing.
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            // Neither element is less than the other, which is how an ordered set defines
            // equality.
            return true;
        }
    }
    return false;
}

}  // namespace

// Sources pair up with destinations by letter: source A with destination B is not excluded. Only
// the port types decide; element and index play no part.
bool HSSI_DEVICE_INFO::is_excluded_link_port_pair(const OPORT& oport, const IPORT& iport) {
    return (oport.m_port_type == HSSI_OPORT_EXCLUDED_LINK_SOURCE_A &&
            iport.m_port_type == HSSI_IPORT_EXCLUDED_LINK_DESTINATION_A) ||
           (oport.m_port_type == HSSI_OPORT_EXCLUDED_LINK_SOURCE_B &&
            iport.m_port_type == HSSI_IPORT_EXCLUDED_LINK_DESTINATION_B);
}

// Null means the port has no entry, which callers must tell apart from a set that lacks the port
// they look for. The pointer leads into the map itself, so it must not be kept across a rebuild of
// the map.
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
    // The test element's ports have a map of their own, so a port found here may be unknown to
    // find_iport_src_oport_set.
    auto it = m_te_test_atom_iport_src_oport_set_map.find(iport);
    return it != m_te_test_atom_iport_src_oport_set_map.end() ? &it->second : nullptr;
}

// ---------------------------------------------------------------------------------------------
// PLD boundary tags.

template <bool FANIN>
void HSSI_DEVICE_INFO::tag_boundary_nodes(uint32_t bits, const char* trace_format, uint32_t trace_flag) {
    // Finds the nodes outside the core fabric that have a direct fabric neighbour on the chosen
    // side. FANIN looks for a fabric driver, otherwise for a fabric load. Only bits is written to
    // the nodes; trace_flag merely appears in the trace.
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        // Fabric nodes are left out, so the tag lands on the periphery side of the crossing.
        if ((m_routing_graph.get_flags(n) & CORE_FABRIC_BIT) != 0) continue;
        const uint32_t size = FANIN ? m_routing_graph.get_fanin_size(n) : m_routing_graph.get_fanout_size(n);
        for (uint32_t k = 0; k < size; ++k) {
            const HSSI_NODE_ID other = FANIN ? m_routing_graph.get_fanin(n, k) : m_routing_graph.get_fanout(n, k);
            if ((m_routing_graph.get_flags(other) & CORE_FABRIC_BIT) == 0) continue;
            if (show_tag_routing_reachability()) hssi_debug_trace(trace_format, trace_flag, m_routing_graph.get_gid(n));
            m_routing_graph.add_flags(n, bits);
            // One fabric neighbour settles the matter; going on would only repeat the trace line
            // and set the same bits again.
            break;
        }
    }
}

void HSSI_DEVICE_INFO::tag_pld_to_periph_iports() {
    // The fabric is on the fan-in side here, so these nodes are where signals enter the periphery.
    // The shared-port pass and the any-port pass for output ports select nodes by this flag, so
    // the tagging has to come before them.
    tag_boundary_nodes<true>(HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT | HSSI_ROUTING_GRAPH::PLD_BOUNDARY,
                             "Tagging PLD to PERIPH IPORTs, set flag %x to RE: %u",
                             HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT);
}

void HSSI_DEVICE_INFO::tag_periph_to_pld_oports() {
    // The mirror case, where the fabric is a direct load. PLD_BOUNDARY is set in both directions,
    // so it marks a crossing without telling which way it goes, and a node with fabric on both
    // sides carries all three flags.
    tag_boundary_nodes<false>(HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT | HSSI_ROUTING_GRAPH::PLD_BOUNDARY,
                              "Tagging PERIPH to PLD OPORTs, set flag %x to RE: %u",
                              HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT);
}

// ---------------------------------------------------------------------------------------------
// Unique mappings: a port whose bit, on every block of its element, has exactly one neighbour in
// the direction of the walk, and that neighbour is the same port RE of the other side.

template <bool FANIN, typename MAP> void HSSI_DEVICE_INFO::build_unique_port_map(MAP* unique_map) const {
    using START = PORT_SIDE<FANIN>;
    using REACHED = PORT_SIDE<!FANIN>;
    // The map holds only this run's result; earlier content would otherwise survive and take part
    // in the comparison of partners below.
    unique_map->clear();
    // A key covers the same port on every block of its element, so one bad block must rule it out
    // for good. Erasing it on the spot would not do: if block 1 gives X, block 2 has two
    // neighbours and block 3 gives X again, block 3 would bring the mapping back.
    std::set<typename START::KEY> rejected;
    for (const HSSI_PORT_RE_INFO& record : START::records(*this)) {
        const typename START::KEY key = port_key_of<FANIN>(record);
        const HSSI_NODE_ID node = m_routing_graph.get_node_id(record.m_re_gid);
        // A port RE that is not in the graph counts as having no neighbours, which rejects its key
        // and keeps the illegal id away from the graph calls.
        const uint32_t neighbours = node == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID ? 0
                                    : FANIN                                    ? m_routing_graph.get_fanin_size(node)
                                                                               : m_routing_graph.get_fanout_size(node);
        bool kept = false;
        if (neighbours == 1) {
            const HSSI_NODE_ID neighbour =
                FANIN ? m_routing_graph.get_fanin(node, 0) : m_routing_graph.get_fanout(node, 0);
            // The single neighbour must itself be a port RE of the other side. An intermediate
            // routing node lacks the flag, gives null and so rejects the key. The flag test also
            // spares the binary search, which depends on the records being sorted by gid.
            const HSSI_PORT_RE_INFO* neighbour_record =
                (m_routing_graph.get_flags(neighbour) & REACHED::RE_FLAG) != 0
                    ? find_port_re_info<!FANIN>(m_routing_graph.get_gid(neighbour))
                    : nullptr;
            if (neighbour_record != nullptr) {
                const typename REACHED::KEY value = port_key_of<!FANIN>(*neighbour_record);
                // emplace leaves an existing entry alone, so on later blocks the stored partner is
                // compared with the new one. If block 1 leads to index 0 and block 2 to index 1 of
                // the same port type, kept stays false and the key is rejected.
                auto [it, inserted] = unique_map->emplace(key, value);
                kept = inserted || it->second == value;
            }
        }
        if (!kept) rejected.insert(key);
    }
    // Some rejected keys were not stored at all; erasing those does nothing.
    for (const typename START::KEY& key : rejected) unique_map->erase(key);

    const UNIQUE_MAP_DUMP& dump = UNIQUE_MAP_DUMPS[FANIN];
    if (show_unique_port_map<FANIN>()) {
        hssi_debug_trace(dump.header);
        for (const auto& [key, value] : *unique_map) {
            hssi_debug_trace("(%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(key.m_element),
                             START::key_type_name(key), int{key.m_port_index}, hssi_debug_element_name(value.m_element),
                             REACHED::key_type_name(value), int{value.m_port_index});
        }
        // This list comes from the member m_unique_oport_mappings, not from the map just built, so
        // it shows whatever that set holds at the time of the call.
        if constexpr (!FANIN) {
            hssi_debug_trace("Output port to core unique mappings:");
            for (const OPORT& o : m_unique_oport_mappings) {
                hssi_debug_trace("(%s, %s %d)", hssi_debug_element_name(o.m_element),
                                 hssi_debug_oport_type_name(o.m_port_type), int{o.m_port_index});
            }
        }
    }
}

void HSSI_DEVICE_INFO::build_unique_iport_to_src_oport_map(std::map<IPORT, OPORT>* iport_to_src_oport_map) const {
    HSSI_ASSERT(iport_to_src_oport_map != nullptr);
    // Starts at the input ports and looks at their fan-in, so the keys are input ports and the
    // values the output ports that drive them.
    build_unique_port_map<true>(iport_to_src_oport_map);
}

void HSSI_DEVICE_INFO::build_unique_oport_to_dst_iport_map(std::map<OPORT, IPORT>* oport_to_dst_iport_map) const {
    HSSI_ASSERT(oport_to_dst_iport_map != nullptr);
    // Starts at the output ports and looks at their fan-out. The result need not be the inverse of
    // the other map: an output port with two loads is rejected here, while each of those loads may
    // still have it as its only driver.
    build_unique_port_map<false>(oport_to_dst_iport_map);
}

// ---------------------------------------------------------------------------------------------
// Reachability tags. Each pass shares one visited set among its seeds, so a node is tagged once
// with the union of the seeds' closures and the pass costs time linear in the graph. The input
// ports' passes tag fan-in closures, the output ports' passes fan-out closures.

template <bool FANIN> void HSSI_DEVICE_INFO::tag_reachable_by_hssi_port() {
    using START = PORT_SIDE<FANIN>;
    const DEV_DIE_INFO* die_info = get_die_info();
    const REACHABILITY_TAG& tag = HSSI_PORT_TAGS[FANIN];
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    for (const HSSI_PORT_RE_INFO& r : START::records(*this)) {
        // Without die information no port seeds the tag, and the calls below can rely on die_info
        // being non-null.
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        // Narrows the seeds to ports whose RE element type is registered for the transceiver
        // section; the other ports take part only in the any-port pass.
        if (m_section_port_re_types[HSSI_SECTION_TRANSCEIVER].count(hssi_element_enum_of_gid(die_info, r.m_re_gid)) ==
            0)
            continue;
        // Ports of logical bundles do not seed the tag, so the bundle sets must be filled before
        // this pass. Their nodes can still be tagged when another seed's closure reaches them.
        if (START::logical_bundle_ports(*this).count(port_key_of<FANIN>(r)) != 0) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace(tag.port_seed_line, START::record_type_name(r), int{r.m_port_index}, r.m_re_gid,
                             hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        // A node already in visited ends the walk there, as its closure was tagged for an earlier
        // seed with the same bits.
        m_routing_graph.tag_closure<FANIN>(r.m_re_gid, tag.bits, &visited);
    }
}

template <bool FANIN> void HSSI_DEVICE_INFO::tag_reachable_by_any_port() {
    using START = PORT_SIDE<FANIN>;
    const DEV_DIE_INFO* die_info = get_die_info();
    const REACHABILITY_TAG& tag = ANY_PORT_TAGS[FANIN];
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    // The transceiver-port seeds are some of these seeds, and their closure is tagged already:
    // its nodes take the tag here without a walk, and the walks below stop where they meet it.
    // The seed trace lists every seed's walk, so it keeps the plain walks.
    if (!show_tag_routing_reachability()) {
        // Marking tagged nodes as visited is sound because the tagged set is closed in the walk
        // direction: whatever lies beyond such a node carries the transceiver tag as well, and so
        // receives this one in the same loop. If the transceiver pass has not run, nothing matches
        // and the walks below do all the work.
        const uint32_t node_count = m_routing_graph.get_node_count();
        for (uint32_t index = 0; index < node_count; ++index) {
            const HSSI_NODE_ID n{index};
            if ((m_routing_graph.get_flags(n) & HSSI_PORT_TAGS[FANIN].bits) == 0) continue;
            m_routing_graph.add_flags(n, tag.bits);
            visited.test_and_set(n);
        }
    }
    for (const HSSI_PORT_RE_INFO& r : START::records(*this)) {
        // Every port on an enabled block seeds this tag, bundle ports included, unlike in the
        // transceiver-port pass.
        if (die_info == nullptr || !die_info->is_global_id_enabled(r.m_block_gid)) continue;
        if (show_tag_routing_reachability()) {
            hssi_debug_trace(tag.port_seed_line, START::record_type_name(r), int{r.m_port_index}, r.m_re_gid,
                             hssi_debug_element_name(hssi_element_enum_of_gid(die_info, r.m_block_gid)), r.m_block_gid);
        }
        m_routing_graph.tag_closure<FANIN>(r.m_re_gid, tag.bits, &visited);
    }
    // Without fabric routing the ports are the only seeds.
    if (!m_with_pld_routing) return;
    // The core-interface nodes facing the same way as the ports seed the tag as well.
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        // For input ports these are the nodes that drive the fabric, since the fabric reads them
        // as an input port would; for output ports they are the nodes the fabric drives. The
        // boundary tags must therefore be set before this pass.
        if ((m_routing_graph.get_flags(n) & START::BOUNDARY_SEED_FLAG) == 0) continue;
        const DEV_GLOBAL_ID gid = m_routing_graph.get_gid(n);
        if (show_tag_routing_reachability()) hssi_debug_trace(tag.boundary_seed_line, gid);
        m_routing_graph.tag_closure<FANIN>(gid, tag.bits, &visited);
    }
}

// The walk runs backwards from the input ports, so the tag marks nodes from which a transceiver
// input port can be reached.
void HSSI_DEVICE_INFO::tag_reachable_by_hssi_iport() { tag_reachable_by_hssi_port<true>(); }

void HSSI_DEVICE_INFO::tag_reachable_by_hssi_oport() { tag_reachable_by_hssi_port<false>(); }

// Best run after tag_reachable_by_hssi_iport, whose tags shorten it; the resulting tags are the
// same either way.
void HSSI_DEVICE_INFO::tag_reachable_by_any_iport() { tag_reachable_by_any_port<true>(); }

void HSSI_DEVICE_INFO::tag_reachable_by_any_oport() { tag_reachable_by_any_port<false>(); }

void HSSI_DEVICE_INFO::tag_reachable_by_top_blc_port() {
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    visited.clear();
    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        // Seeds are picked by their node flag, not from the port records, so the enabled-block
        // test of the other passes has no counterpart here.
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE) == 0) continue;
        const DEV_GLOBAL_ID gid = m_routing_graph.get_gid(n);
        if (show_tag_routing_reachability())
            hssi_debug_trace("Tagging REs which are REACHABLE_BY_TOP_BLC_PORT from (%u)", gid);
        // This tag exists in the fan-out direction only and uses a walk of its own, limited to the
        // top block, in place of tag_closure.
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
    // A set of sets, so fabric nodes that feed exactly the same ports contribute one group, and
    // the merge receives the groups in a fixed order.
    std::set<std::set<IPORT>> groups;

    const uint32_t node_count = m_routing_graph.get_node_count();
    for (uint32_t index = 0; index < node_count; ++index) {
        const HSSI_NODE_ID n{index};
        // Each node where the fabric enters the periphery is taken as one source; the ports it
        // reaches are those that share its signal.
        if ((m_routing_graph.get_flags(n) & HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT) == 0) continue;
        const DEV_GLOBAL_ID node_gid = m_routing_graph.get_gid(n);
        fed_iports.clear();
        // Cleared for every source, unlike in the tagging passes: each source needs its complete
        // fan-out, and nodes left marked by an earlier source would hide ports that both reach.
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
            // A gid without an input port record adds nothing, so the count traced above can
            // exceed the number of ports listed.
            if (record == nullptr) continue;
            IPORT key = iport_key_of(*record);
            // The element is replaced before the key goes into the set, because set members cannot
            // be changed afterwards. The shared-port map is thus keyed by the mapped element, and
            // a lookup has to use that element as well.
            key.m_element = hssi_mapped_block_element(die_info, key.m_element, record->m_block_gid);
            fed_iports.insert(key);
            if (show_fanouts) {
                hssi_debug_trace("    |--(GID: %u): (%s, %s, %d)", gid, hssi_debug_element_name(key.m_element),
                                 hssi_debug_iport_type_name(key.m_port_type), int{key.m_port_index});
            }
        }
        // The set holds port keys, not REs, so the same port on several blocks counts once. A node
        // that reaches five REs with one common key has a set of size 1 and forms no group, as the
        // port shares the node with no other port.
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

    // Replaces the contents of both members, so shared-port pointers obtained before this call are
    // no longer valid.
    merge_shared_iport_groups(groups, &m_shared_iport_sets, &m_shared_iport_info_map);

    if (show_shared_iport_info_set_from_pld()) {
        hssi_debug_trace("Shared input port types that driven from the PLD:");
        // The map has one entry per port, so a set is printed again for each port that points to
        // it.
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
    // Both outputs are rebuilt together because the map holds pointers into the deque; clearing
    // only the deque would leave them dangling.
    shared_iport_sets->clear();
    shared_iport_info_map->clear();
    for (const std::set<IPORT>& group : groups) {
        auto overlapping =
            std::find_if(shared_iport_sets->begin(), shared_iport_sets->end(),
                         [&group](const std::set<IPORT>& stored) { return have_common_member(stored, group); });
        if (overlapping != shared_iport_sets->end()) {
            // The stored set grows, so later groups are compared with the union. Groups {A, B},
            // {B, C} and {D, E} end as the two sets {A, B, C} and {D, E}.
            overlapping->insert(group.begin(), group.end());
        } else {
            shared_iport_sets->push_back(group);
        }
    }
    // The map is filled after all merging, when the sets have their final members. The pointers
    // hold only as long as the deque keeps these elements.
    for (std::set<IPORT>& stored : *shared_iport_sets) {
        // A port can sit in two stored sets, and then the later set wins. {A, D}, {B, C} and {C,
        // D} are stored as {A, C, D} and {B, C}, so C ends up pointing to {B, C} while D points to
        // {A, C, D}.
        for (const IPORT& member : stored) (*shared_iport_info_map)[member] = &stored;
    }
}
