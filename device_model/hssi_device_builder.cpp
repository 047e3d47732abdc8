/*
 * Turns the device's blocks, clusters and routing graph into a fixed sequence of callbacks on a
 * sink. build() announces block locations first, then cluster records, then routing, so that the
 * sink can look up what earlier callbacks created. Routing is filtered by the reachability and
 * section flags of each graph node: plain nodes and port REs come first, then fan-outs, then the
 * core interface and bundle links, which search the graph from one node at a time. The port-record
 * tables tie an RE back to its block, port type and index. No results are kept here: between
 * steps, state lives only in the sink.
 */
#include "device_model/hssi_device_builder.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_profile.h"

#include <set>
#include <string>
#include <vector>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;

// As a mask under all_set() this matches only a node that carries both section bits; one of the
// two is not enough.
constexpr uint32_t SECTION_0_OR_1 = GRAPH::section_bit(HSSI_SECTION_0) | GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC);
constexpr uint32_t SECTION_4 = GRAPH::section_bit(HSSI_SECTION_PERIPHERY_4);
// Tested with a plain AND against zero, so either bit marks a node as a port RE, unlike the two
// masks below, which go through all_set() and need both of their bits.
constexpr uint32_t PORT_RE = GRAPH::BLOCK_IPORT_RE | GRAPH::BLOCK_OPORT_RE;
constexpr uint32_t PLD_TO_HSSI_NODE = GRAPH::PLD_TO_PERIPH_IPORT | GRAPH::REACHABLE_BY_HSSI_IPORT;
constexpr uint32_t HSSI_TO_PLD_NODE = GRAPH::PERIPH_TO_PLD_OPORT | GRAPH::REACHABLE_BY_HSSI_OPORT;

// True when no bit of the mask is missing: flags 0b0110 with mask 0b0011 leave 0b0010, which
// differs from the mask, so the answer is false. An empty mask is true for any flags.
bool all_set(uint32_t flags, uint32_t mask) { return (flags & mask) == mask; }

// Between a transceiver input and an output port, or between a top-block port and either.
bool is_relevant(uint32_t flags) {
    // One complete pair is enough. A node tagged only REACHABLE_BY_HSSI_IPORT and
    // REACHABLE_BY_ANY_IPORT completes none of the four, since it has inputs on record but no
    // output, and is left out.
    return all_set(flags, GRAPH::REACHABLE_BY_HSSI_IPORT | GRAPH::REACHABLE_BY_ANY_OPORT) ||
           all_set(flags, GRAPH::REACHABLE_BY_HSSI_OPORT | GRAPH::REACHABLE_BY_ANY_IPORT) ||
           all_set(flags, GRAPH::REACHABLE_BY_TOP_BLC_PORT | GRAPH::REACHABLE_BY_ANY_OPORT) ||
           all_set(flags, GRAPH::REACHABLE_BY_TOP_BLC_PORT | GRAPH::REACHABLE_BY_ANY_IPORT);
}

// Port REs count only on a path between transceiver ports, not by the top-block tag.
bool is_port_relevant(uint32_t flags) {
    // These are the first two pairs of is_relevant(), so a port RE accepted here also passes the
    // fan-out step's filter. Keep the two in step, or port nodes could exist without their
    // fan-outs being announced.
    return all_set(flags, GRAPH::REACHABLE_BY_HSSI_IPORT | GRAPH::REACHABLE_BY_ANY_OPORT) ||
           all_set(flags, GRAPH::REACHABLE_BY_HSSI_OPORT | GRAPH::REACHABLE_BY_ANY_IPORT);
}

// Resolves a block or RE id to its element kind. An illegal id and an id without a descriptor both
// give DEV_ELEMENT_NONE, so callers can pass the result on without a check of their own.
DEV_ELEMENT_ENUM element_of_gid(const DEV_DIE_INFO* die_info, uint32_t gid) {
    if (gid == DEV_ILLEGAL_GLOBAL_ID) return DEV_ELEMENT_NONE;
    const DEV_ELEMENT_DESC* desc = die_info->get_element_desc(gid);
    return desc != nullptr ? desc->get_element_enum() : DEV_ELEMENT_NONE;
}

void trace_skipped_location(DEV_ELEMENT_ENUM element, uint32_t gid) {
    hssi_debug_trace("Skipping create fpp location for block of type %s with gid:%u", hssi_element_name(element), gid);
}

}  // namespace

// The other virtual members have inline bodies, so this out-of-line definition gives the vtable a
// single home under the Itanium C++ ABI.
HSSI_DEVICE_BUILDER_IF::~HSSI_DEVICE_BUILDER_IF() = default;

// Only stores the pointers, without a null check; all three objects must outlive the call to
// build().
HSSI_DEVICE_BUILDER::HSSI_DEVICE_BUILDER(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                         HSSI_DEVICE_BUILDER_IF* builder_if, bool use_common_hssi_to_pld_in)
    : m_device_data(device_data), m_device_info(device_info), m_builder_if(builder_if),
      m_use_common_hssi_to_pld_in(use_common_hssi_to_pld_in) {}

HSSI_DEVICE_BUILDER::~HSSI_DEVICE_BUILDER() = default;

// The order of the three stages is part of the contract with the sink: clusters may refer to block
// locations, and routing to both.
bool HSSI_DEVICE_BUILDER::build() {
    GEN_PROFILE_BINS::open_with_tag("HSSI", "HSSI_DEVICE_BUILDER::build");
    create_locations();

    // This bin nests inside the one opened above. close() takes no name, so each open needs its
    // own close on every path, and an early return added in between would leave a bin open.
    GEN_PROFILE_BINS::open_with_tag("HSSI", "HSSI_DEVICE_BUILDER::create_cluster_locations");
    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> cluster_records = m_device_data->get_cluster_infos();
    for (int i = 0; i < cluster_records.size(); ++i) m_builder_if->create_cluster_location(cluster_records[i]);
    GEN_PROFILE_BINS::close();

    create_routing();
    GEN_PROFILE_BINS::close();
    return true;
}

// Announces a block only if its element kind is modelled and known to this device, and its id is
// enabled on the die and not disabled in the device information.
void HSSI_DEVICE_BUILDER::create_locations() {
    GEN_PROFILER profiler("HSSI", "HSSI_DEVICE_BUILDER::create_locations");
    const DEV_BASIC_INFO* basic_info = m_device_info->get_basic_info();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    for (const DEV_ELEMENT_ENUM element : m_device_info->section_element_set(HSSI_SECTION_TRANSCEIVER)) {
        if (m_device_info->unmodelled_hssi_elements().contains(element)) continue;
        const DEV_ELEMENT_DESC* element_desc = basic_info->get_element_by_enum(element);
        // The section's element set can name a kind for which the device has no descriptor; it
        // then has no ids to walk.
        if (element_desc == nullptr) continue;
        for (const DEV_GLOBAL_ID gid : die_info->get_global_ids(element_desc)) {
            if (!die_info->is_global_id_enabled(gid)) continue;
            // Separate from the die's own enable test above: only blocks dropped here are traced,
            // while ids the die does not enable are passed over silently.
            if (m_device_info->is_gid_disabled(gid)) {
                // A block of a powered-down quad takes no placement.
                if (cfg_is_on("hssi_debug_msg")) trace_skipped_location(element_of_gid(die_info, gid), gid);
                continue;
            }
            m_builder_if->create_location(gid);
        }
    }
}

// Nodes are announced before the fan-outs that join them, and the core location before its
// crossbars and outputs. Moving a step up would hand the sink links whose ends it has not created
// yet.
void HSSI_DEVICE_BUILDER::create_routing() {
    GEN_PROFILER profiler("HSSI", "HSSI_DEVICE_BUILDER::create_routing");
    const bool skip_core_clk_route = cfg_is_on("hssi_skip_core_clk_route", false);
    // Being static, this is read on the first call and kept for the life of the process, whereas
    // the skip setting above is read again for each build.
    static const bool show = cfg_is_on("hssi_device_builder_show_create_routing", false);
    const HSSI_ROUTING_GRAPH& graph = m_device_info->get_routing_graph();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    const uint32_t node_count = graph.get_node_count();

    // 1. Routing nodes for the REs between transceiver ports; port REs come with their ports.
    for (uint32_t n = 0; n < node_count; ++n) {
        const HSSI_NODE_ID node_id{n};
        const uint32_t flags = graph.get_flags(node_id);
        // Port REs are held back because steps 2 and 3 announce them together with their block,
        // port type and index; letting them through here would announce them twice.
        if ((flags & SECTION_4) != 0 || !is_relevant(flags) || (flags & PORT_RE) != 0) continue;
        if (skip_core_clk_route && all_set(flags, SECTION_0_OR_1)) continue;
        const DEV_GLOBAL_ID gid = graph.get_gid(node_id);
        m_builder_if->create_rr_node(gid);
        if (show) hssi_debug_trace("Added rr_node (%u)", gid);
    }

    // 2. Input-port REs.
    for (const HSSI_PORT_RE_INFO& record : m_device_info->iport_re_info_array()) {
        const HSSI_NODE_ID node_id = graph.get_node_id(record.m_re_gid);
        // A port record may name an RE that has no node in the graph. This must come before
        // get_flags(), which needs a valid node id.
        if (node_id == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) continue;
        const uint32_t flags = graph.get_flags(node_id);
        if ((flags & SECTION_4) != 0 || !is_port_relevant(flags)) continue;
        const DB_INPUT_PORT_TYPE port_type = static_cast<DB_INPUT_PORT_TYPE>(record.m_port_type);
        m_builder_if->create_input_crossbars(record.m_block_gid, record.m_re_gid, port_type, record.m_port_index,
                                             (flags & GRAPH::BUS_PORT_RE) != 0);
        if (show) {
            hssi_debug_trace("Added IPORT rr_node for (%s - %u): (%s[%d] - %u)",
                             hssi_element_name(element_of_gid(die_info, record.m_block_gid)), record.m_block_gid,
                             hssi_debug_iport_type_name(port_type), int{record.m_port_index}, record.m_re_gid);
        }
    }

    // 3. Output-port REs.
    for (const HSSI_PORT_RE_INFO& record : m_device_info->oport_re_info_array()) {
        const HSSI_NODE_ID node_id = graph.get_node_id(record.m_re_gid);
        if (node_id == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) continue;
        const uint32_t flags = graph.get_flags(node_id);
        if ((flags & SECTION_4) != 0 || !is_port_relevant(flags)) continue;
        // Output records hold a symbol that has to be translated to the port type, while input
        // records hold the type itself and need only a cast.
        const DB_OUTPUT_PORT_TYPE port_type = hssi_oport_symbol_to_type(record.m_port_type);
        m_builder_if->create_oport_rotation_fanouts(record.m_block_gid, record.m_re_gid, port_type, record.m_port_index,
                                                    (flags & GRAPH::BUS_PORT_RE) != 0);
        if (show) {
            hssi_debug_trace("Added OPORT rr_node for (%s - %u), (%s[%d] - %u)",
                             hssi_element_name(element_of_gid(die_info, record.m_block_gid)), record.m_block_gid,
                             hssi_debug_oport_type_name(port_type), int{record.m_port_index}, record.m_re_gid);
        }
    }

    // 4. Fan-outs of every relevant node; the sink drops those whose ends have no node.
    for (uint32_t n = 0; n < node_count; ++n) {
        const HSSI_NODE_ID node_id{n};
        // The section and core-clock exclusions of step 1 are not repeated, and the far end is not
        // tested. A relevant node in periphery section 4, for example, gets no node in step 1 but
        // still has its fan-outs announced here.
        if (!is_relevant(graph.get_flags(node_id))) continue;
        const DEV_GLOBAL_ID gid = graph.get_gid(node_id);
        const uint32_t fanout_count = graph.get_fanout_size(node_id);
        for (uint32_t fanout_id = 0; fanout_id < fanout_count; ++fanout_id)
            m_builder_if->add_fanout(gid, graph.get_gid(graph.get_fanout(node_id, fanout_id)));
    }

    // 5. The core interface.
    if (m_device_info->with_pld_routing()) {
        m_builder_if->create_pld_location();
        create_pld_to_hssi_crossbars();
        create_hssi_to_pld_outputs();
    }

    // 6. Logical port bundles.
    if (m_device_info->logical_port_bundles_enabled()) connect_logical_port_bundles();

    // 7. Output crossbars and the remaining clusters.
    m_builder_if->create_output_crossbars();
    m_builder_if->create_channel_cluster_locations(m_device_data->get_channel_cluster_connections());
    m_builder_if->create_io_cluster_locations();
}

// Searches forward from each core-side node to the block input REs it reaches and announces at
// most one crossbar per node. A node whose inputs all fail the tests gets none.
void HSSI_DEVICE_BUILDER::create_pld_to_hssi_crossbars() {
    const HSSI_ROUTING_GRAPH& graph = m_device_info->get_routing_graph();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited_set(graph);
    std::vector<DEV_GLOBAL_ID> gid_list;
    const uint32_t node_count = graph.get_node_count();
    for (uint32_t n = 0; n < node_count; ++n) {
        const HSSI_NODE_ID node_id{n};
        if (!all_set(graph.get_flags(node_id), PLD_TO_HSSI_NODE)) continue;
        const DEV_GLOBAL_ID gid = graph.get_gid(node_id);
        if (m_device_data->is_excluded_pld_node_element(element_of_gid(die_info, gid))) continue;

        // Both containers are reused to save allocations and must start empty for each node. Marks
        // left from an earlier search would hide REs that two core-side nodes share.
        visited_set.clear();
        gid_list.clear();
        graph.collect_fanout_res_with_flags(&gid_list, gid, GRAPH::BLOCK_IPORT_RE, &visited_set, SECTION_0_OR_1);
        // One crossbar per core-side node: for the first transceiver input it reaches that the core
        // does not reach by a unique mapping.
        for (const uint32_t iport_re_gid : gid_list) {
            const HSSI_PORT_RE_INFO* record = m_device_info->find_iport_re_info(iport_re_gid);
            if (record == nullptr) continue;
            const DEV_ELEMENT_ENUM block_element = element_of_gid(die_info, record->m_block_gid);
            if (!m_device_info->is_element_in_section(block_element, HSSI_SECTION_TRANSCEIVER)) continue;
            // The section test above uses the block's real element, but the port key uses the
            // mapped one, because the lookups that follow are keyed that way.
            const HINF_ELEMENT_IPORT_INFO iport(hssi_mapped_block_element(die_info, block_element, record->m_block_gid),
                                                static_cast<DB_INPUT_PORT_TYPE>(record->m_port_type),
                                                record->m_port_index);
            // Inputs that share a core connection are folded into one representative first, so the
            // unique-mapping test and the announcement use the same key.
            const HINF_ELEMENT_IPORT_INFO representative = m_device_info->get_shared_iport_representative(iport);
            // Moves on to the next input instead of giving up on the node. If the first input
            // found lies outside the transceiver section, the second is uniquely mapped and the
            // third is neither, the crossbar goes to the third.
            if (m_device_info->has_unique_iport_mapping(representative)) continue;
            m_builder_if->create_pld_to_hssi_crossbar(gid, representative);
            break;
        }
    }
}

// Searches backward from each node that leads from transceiver outputs to the core. In common mode
// a node gets one link to the shared core input; otherwise it gets one announcement per distinct
// output port that drives it. Either way it is linked to core routing at most once, when a driver
// is a core-clock source.
void HSSI_DEVICE_BUILDER::create_hssi_to_pld_outputs() {
    const HSSI_ROUTING_GRAPH& graph = m_device_info->get_routing_graph();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    const HINF_ELEMENT_IPORT_INFO core_clock_iport(DEV_ELEMENT_CORE_CLOCK, HSSI_IPORT_CORE_CLOCK_IN, 0);
    // Looked up once for the whole walk. Either set may be null, which the lambda below treats as
    // having no sources.
    const std::set<HINF_ELEMENT_OPORT_INFO>* core_clock_srcs =
        m_device_info->find_iport_src_oport_set(core_clock_iport);
    const std::set<HINF_ELEMENT_OPORT_INFO>* te_test_atom_core_clock_srcs =
        m_device_info->find_te_test_atom_iport_src_oport_set(core_clock_iport);

    // The output-port key of a collected RE (element mapped for the test element), when it is a
    // transceiver block's output port.
    struct OPORT_OF_RE {
        HINF_ELEMENT_OPORT_INFO oport;
        bool feeds_core_clock = false;
    };
    // Returns false without touching *out, so a reused OPORT_OF_RE still holds the previous
    // driver. Read it only after a true result.
    auto oport_of_re = [&](uint32_t re_gid, OPORT_OF_RE* out) {
        const HSSI_PORT_RE_INFO* record = m_device_info->find_oport_re_info(re_gid);
        if (record == nullptr) return false;
        const DEV_ELEMENT_ENUM block_element = element_of_gid(die_info, record->m_block_gid);
        if (!m_device_info->is_element_in_section(block_element, HSSI_SECTION_TRANSCEIVER)) return false;
        const DEV_ELEMENT_ENUM mapped_element = hssi_mapped_block_element(die_info, block_element, record->m_block_gid);
        out->oport = HINF_ELEMENT_OPORT_INFO(mapped_element, hssi_oport_symbol_to_type(record->m_port_type),
                                             record->m_port_index);
        // A mapped element that differs from the real one marks a block of the test element, whose
        // core-clock sources are kept in a set of their own.
        const std::set<HINF_ELEMENT_OPORT_INFO>* srcs =
            mapped_element == block_element ? core_clock_srcs : te_test_atom_core_clock_srcs;
        out->feeds_core_clock = srcs != nullptr && srcs->count(out->oport) != 0;
        return true;
    };

    HSSI_ROUTING_GRAPH_VISITED_SET visited_set(graph);
    std::vector<DEV_GLOBAL_ID> gid_list;
    const uint32_t node_count = graph.get_node_count();
    for (uint32_t n = 0; n < node_count; ++n) {
        const HSSI_NODE_ID node_id{n};
        if (!all_set(graph.get_flags(node_id), HSSI_TO_PLD_NODE)) continue;
        const DEV_GLOBAL_ID gid = graph.get_gid(node_id);
        OPORT_OF_RE driver;
        // The link to the core is announced before any driver is examined, and neither the element
        // exclusion nor the unique-mapping test of the other mode applies here.
        if (m_use_common_hssi_to_pld_in) {
            m_builder_if->add_fanout_to_pld(gid);
            visited_set.clear();
            gid_list.clear();
            graph.collect_fanin_res_with_flags(&gid_list, gid, GRAPH::BLOCK_OPORT_RE, &visited_set, SECTION_0_OR_1);
            for (const uint32_t oport_re_gid : gid_list) {
                // The order of the operands matters: after a false result, feeds_core_clock would
                // be left over from an earlier RE.
                if (oport_of_re(oport_re_gid, &driver) && driver.feeds_core_clock) {
                    m_builder_if->add_fanout_to_core_routing(gid);
                    break;
                }
            }
            continue;
        }

        if (element_of_gid(die_info, gid) == DEV_ELEMENT_NO_PLD_OUTPUT_NODE) continue;
        // The port key holds element, type and index but no block id, so REs of two blocks of the
        // same kind can give equal keys. If both drive this node, the port is announced once.
        std::set<HINF_ELEMENT_OPORT_INFO> announced;
        bool feeds_core_clock = false;
        visited_set.clear();
        gid_list.clear();
        graph.collect_fanin_res_with_flags(&gid_list, gid, GRAPH::BLOCK_OPORT_RE, &visited_set, SECTION_0_OR_1);
        for (const uint32_t oport_re_gid : gid_list) {
            if (!oport_of_re(oport_re_gid, &driver)) continue;
            // Placed before the core-clock test, so a uniquely mapped output neither gets a node
            // here nor causes the link to core routing.
            if (m_device_info->has_unique_oport_mapping(driver.oport)) continue;
            if (driver.feeds_core_clock) feeds_core_clock = true;
            if (announced.insert(driver.oport).second) m_builder_if->create_pld_oport_rr_node(gid, driver.oport);
        }
        // Waits until the loop is done so that several clock-source drivers yield one link. The
        // flag is set only for a driver that was announced, so the sink has already seen this
        // node.
        if (feeds_core_clock) m_builder_if->add_fanout_to_core_routing(gid);
    }
}

// Links blocks whose bundled transceiver ports are connected through the graph. Both ends must be
// transceiver blocks and both ports must belong to a logical bundle; the tests use the real
// elements, not the mapped ones.
void HSSI_DEVICE_BUILDER::connect_logical_port_bundles() {
    const HSSI_ROUTING_GRAPH& graph = m_device_info->get_routing_graph();
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    HSSI_ROUTING_GRAPH_VISITED_SET visited_set(graph);
    std::vector<DEV_GLOBAL_ID> gid_list;
    for (const HSSI_PORT_RE_INFO& oport_record : m_device_info->oport_re_info_array()) {
        const DEV_ELEMENT_ENUM src_element = element_of_gid(die_info, oport_record.m_block_gid);
        if (!m_device_info->is_element_in_section(src_element, HSSI_SECTION_TRANSCEIVER)) continue;
        if (!m_device_info->is_oport_in_logical_bundle(src_element, hssi_oport_symbol_to_type(oport_record.m_port_type),
                                                       oport_record.m_port_index))
            continue;
        visited_set.clear();
        gid_list.clear();
        // Passes 0 where the core-interface searches pass the section mask.
        graph.collect_fanout_res_with_flags(&gid_list, oport_record.m_re_gid, GRAPH::BLOCK_IPORT_RE, &visited_set, 0);
        for (const uint32_t iport_re_gid : gid_list) {
            const HSSI_PORT_RE_INFO* iport_record = m_device_info->find_iport_re_info(iport_re_gid);
            if (iport_record == nullptr) continue;
            const DEV_ELEMENT_ENUM dst_element = element_of_gid(die_info, iport_record->m_block_gid);
            if (!m_device_info->is_element_in_section(dst_element, HSSI_SECTION_TRANSCEIVER)) continue;
            if (!m_device_info->is_iport_in_logical_bundle(dst_element,
                                                           static_cast<DB_INPUT_PORT_TYPE>(iport_record->m_port_type),
                                                           iport_record->m_port_index))
                continue;
            // Only the blocks are passed, not the ports, and repeats are not filtered. Four
            // bundled outputs of one block that each reach one input of another give four
            // identical calls, so the sink has to accept duplicates.
            m_builder_if->connect_locations(oport_record.m_block_gid, iport_record->m_block_gid);
        }
    }
}
