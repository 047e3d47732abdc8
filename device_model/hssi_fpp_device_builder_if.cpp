/*
 * Builds the placer's picture of the device out of device data and the routing graph: locations
 * for blocks, rr nodes for ports and REs, the crossbars between them, and cluster locations on
 * top. Global ids tie the steps together: a location or node is stored with its gid as payload,
 * and later steps look it up by that gid. A step that finds no location or node for a gid usually
 * returns without a word, so the order of calls decides what gets connected. Block locations come
 * before port nodes, nodes before the edges between them, port fan-outs before the output
 * crossbars that copy them, and channel clusters before the blocks that are added to them.
 */
#include "device_model/hssi_fpp_device_builder_if.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_fpp_port_symbols.h"
#include "device_model/hssi_navigation.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "foundation/hssi_module_symbol_table.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_merge_atom_groups.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

using GRAPH = HSSI_ROUTING_GRAPH;

// The largest int serves as "no limit". It goes to nodes that collect signals from many drivers:
// the core-side input nodes and the input bundle nodes.
constexpr int UNLIMITED_CAPACITY = std::numeric_limits<int>::max();
// A rotation's designated port is "none" when its type is the maximum input port type.
DB_INPUT_PORT_TYPE no_designated_port_type() { return dsym_get_max_enum<DB_INPUT_PORT_TYPE>(); }

// The stored symbol of an output port type, when the type has one (only such types have records).
bool oport_type_symbol(DB_OUTPUT_PORT_TYPE port_type, uint32_t* symbol) {
    // On false, *symbol is left as it was, so the result must be tested before the symbol is used.
    boost::optional<VSYM_SCOPED_SYMBOL> scoped = dsym_enum_to_symbol(port_type);
    if (!scoped) return false;
    *symbol = scoped->id();
    return true;
}

bool name_contains(const FPP_RR_NODE* node, const char* text) { return node->name().find(text) != std::string::npos; }

// Appends `location` to `list` unless it is there already.
void append_once(std::vector<FPP_LOCATION*>& list, FPP_LOCATION* location) {
    // The search is linear and keeps the order in which locations were first found, so the
    // clusters built from the list are made in that order.
    if (std::find(list.begin(), list.end(), location) == list.end()) list.push_back(location);
}

}  // namespace

// Acquiring the module symbol table here pairs with the release in the destructor. The
// routing-node switch is read once, so one builder treats all its REs alike.
HSSI_FPP_DEVICE_BUILDER_IF::HSSI_FPP_DEVICE_BUILDER_IF(const HINF_DEVICE_DATA* device_data,
                                                       HSSI_DEVICE_INFO* device_info, PCC_MODULE* module,
                                                       const HSSI_FPP_COMMON_SYMBOLS* common_symbols,
                                                       FPP_DEVICE* device, bool crossbars_from_device_data,
                                                       bool no_cluster_completion, bool bonded_pad_resources)
    : m_device_data(device_data), m_device_info(device_info), m_module(module), m_common_symbols(common_symbols),
      m_device(device), m_symbol_table(HSSI_MODULE_SYMBOL_TABLE::acquire()),
      m_crossbars_from_device_data(crossbars_from_device_data), m_no_cluster_completion(no_cluster_completion),
      m_bonded_pad_resources(bonded_pad_resources),
      m_enable_core_routing_node(cfg_is_on("hssi_enable_core_routing_node", true)) {}

HSSI_FPP_DEVICE_BUILDER_IF::~HSSI_FPP_DEVICE_BUILDER_IF() { HSSI_MODULE_SYMBOL_TABLE::release(); }

// --- helpers ------------------------------------------------------------------------------------

DEV_ELEMENT_ENUM HSSI_FPP_DEVICE_BUILDER_IF::element_of_gid(uint32_t gid) const {
    // The illegal gid is sorted out before the die info is asked. Callers can therefore pass a raw
    // gid and test for DEV_ELEMENT_NONE, which also covers a gid without a descriptor. The device
    // info must already have its die info, which is used here without a test.
    if (gid == DEV_ILLEGAL_GLOBAL_ID) return DEV_ELEMENT_NONE;
    const DEV_ELEMENT_DESC* desc = m_device_info->get_die_info()->get_element_desc(gid);
    return desc != nullptr ? desc->get_element_enum() : DEV_ELEMENT_NONE;
}

// The module answers its port-symbol operations with these: all ports of a logical bundle of a
// transceiver element share the bundle's rr-node type.
PCC_PORT_SYMBOL_PAIR HSSI_FPP_DEVICE_BUILDER_IF::iport_symbols(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                               uint16_t port_index) const {
    return hssi_fpp_get_iport_symbol(m_device_info, *m_common_symbols, element, port_type, port_index);
}

PCC_PORT_SYMBOL_PAIR HSSI_FPP_DEVICE_BUILDER_IF::oport_symbols(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                               uint16_t port_index) const {
    return hssi_fpp_get_oport_symbol(m_device_info, *m_common_symbols, element, port_type, port_index);
}

// Finds or creates, so REs, rotations and crossbars that name the same location and type meet at
// one node. An existing node keeps its capacity and edges.
FPP_RR_NODE* HSSI_FPP_DEVICE_BUILDER_IF::port_rr_node(FPP_LOCATION* location, FPP_SYMBOL type) {
    FPP_RR_NODE* node = location->rr_node(type);
    return node != nullptr ? node : FPP_RR_NODE::create(location, type, false, true);
}

// Counts over the whole subtree of the location, so it gives the full number only once the
// children have been added. Without pad info the count is 0, which the callers take as "add no
// resource".
int HSSI_FPP_DEVICE_BUILDER_IF::count_bonded_pads(const FPP_LOCATION* location) const {
    const DEV_PAD_INFO* pad_info = m_device_info->get_pad_info();
    if (pad_info == nullptr) return 0;
    int count = 0;
    for (const FPP_LOCATION* pad_location : location->get_descendants(m_common_symbols->IO_PAD)) {
        const DEV_PAD* pad = pad_info->get_pad_by_global_id(PCC_MODULE::get_gid_from_fpp_location(pad_location));
        // The property is read only after its validity check, so a pad that does not carry it
        // counts as not bonded.
        if (pad != nullptr && pad->is_valid_bool_enum(HSSI_PAD_BOOL_BONDED) && pad->get_bool_data(HSSI_PAD_BOOL_BONDED))
            ++count;
    }
    return count;
}

// --- slots 1 to 5: locations, routing nodes and port REs -----------------------------------------

void HSSI_FPP_DEVICE_BUILDER_IF::create_location(uint32_t gid) {
    // An illegal gid is a caller's error and asserts, while a gid that is already placed or has no
    // element is skipped. Repeated calls for one block thus leave a single location.
    HSSI_ASSERT(gid != DEV_ILLEGAL_GLOBAL_ID);
    if (m_device->get_location_by_payload(gid) != nullptr) return;
    const DEV_ELEMENT_ENUM element = element_of_gid(gid);
    if (element == DEV_ELEMENT_NONE) return;
    FPP_LOCATION* location = m_module->create_location_with_gid(PCC_TRANSLATOR::get().element_to_symbol(element), gid);
    // The merge resource is added right at creation. Since a placed gid returns early above, a
    // location cannot receive it twice through this method.
    if (element == DEV_ELEMENT_KSMM_IF)
        location->add_resource(PCC_MERGE_ATOM_GROUPS::create_resource_for_merging(true, m_common_symbols->MERGE_GROUP),
                               true);
}

void HSSI_FPP_DEVICE_BUILDER_IF::create_rr_node(uint32_t re_gid) {
    // Without a location and type, the node belongs to no port and is found again only by its gid.
    // A port RE must not come through here before its port method has run, because both port
    // methods return at once when the gid already has a node.
    m_module->create_or_get_node(re_gid, nullptr, FPP_SYMBOL::NULL_VALUE);
}

// Creates the crossbars of one rotation in one of two shapes and, through port_rr_node, the port
// nodes they drive. Those port nodes are also the mark by which create_input_crossbars sees, for
// the rotation's next RE, that the crossbars exist.
std::vector<FPP_RR_NODE*>
HSSI_FPP_DEVICE_BUILDER_IF::build_input_crossbars(FPP_LOCATION* location, DEV_ELEMENT_ENUM element,
                                                  const HINF_IPORT_ROTATION_INFO& rotation,
                                                  const HINF_CONST_ARRAY<HINF_CROSSBAR_INFO>& records) {
    const FPP_SYMBOL no_rotate = m_common_symbols->HSSI_NO_ROTATE_IPORT;
    auto new_crossbar = [&](int capacity) {
        FPP_RR_NODE* crossbar = FPP_RR_NODE::create(m_device, true);
        // The word "crossbar" in the name matters: create_input_crossbars picks the crossbars out
        // of a driver's fan-outs by it. The counter is a member, so numbers do not repeat across
        // rotations.
        crossbar->set_name(hssi_format_to_string("%s_input_crossbar_%d", location->cname(), m_input_crossbar_count++));
        crossbar->set_capacity(capacity);
        crossbar->add_attribute(no_rotate);
        return crossbar;
    };

    std::vector<FPP_RR_NODE*> crossbars;
    if (!records.empty()) {
        for (int i = 0; i < records.size(); ++i) {
            FPP_RR_NODE* crossbar = new_crossbar(records[i].m_capacity);
            crossbar->add_attribute(FPP_SYMBOL::use(records[i].m_name.c_str()));
            crossbars.push_back(crossbar);
        }
        // Every crossbar drives the rotation's first member port once per unit of capacity.
        FPP_RR_NODE* target = port_rr_node(location, first_member_port_type(element, rotation));
        // With records of capacity 2 and 3, the first crossbar gets two parallel edges to the
        // target and the second gets three, so each can pass as many signals as its capacity
        // allows.
        for (FPP_RR_NODE* crossbar : crossbars)
            for (int k = 0; k < crossbar->capacity(); ++k) crossbar->add_fanout(target);
        return crossbars;
    }

    // Without records there is a single crossbar, as wide as the rotation: four member ports give
    // capacity 4 and four add_fanout calls. Members whose symbols are the same, as in a bundle,
    // lead to the same port node.
    FPP_RR_NODE* crossbar = new_crossbar(rotation.m_iports.size());
    for (const HINF_IPORT_TYPE_INDEX& member : rotation.m_iports)
        crossbar->add_fanout(
            port_rr_node(location, iport_symbols(element, member.m_port_type, member.m_port_index).second));
    crossbars.push_back(crossbar);
    return crossbars;
}

FPP_SYMBOL HSSI_FPP_DEVICE_BUILDER_IF::first_member_port_type(DEV_ELEMENT_ENUM element,
                                                              const HINF_IPORT_ROTATION_INFO& rotation) const {
    // The rotation must have at least one member, since the first is read without a test.
    const HINF_IPORT_TYPE_INDEX& first = rotation.m_iports[0];
    return iport_symbols(element, first.m_port_type, first.m_port_index).second;
}

// Connects one input-port RE. A port outside any rotation gets one node that is both RE and port;
// a port in a rotation gets an RE node that drives the crossbars and, if it exists, the port's own
// node.
void HSSI_FPP_DEVICE_BUILDER_IF::create_input_crossbars(uint32_t block_gid, uint32_t re_gid,
                                                        DB_INPUT_PORT_TYPE port_type, uint16_t port_index,
                                                        bool /*is_bus_port*/) {
    // A node for this gid means the RE has been handled, so its edges are not added a second time.
    if (m_device->get_rr_node_by_payload(re_gid) != nullptr) return;
    FPP_LOCATION* location = m_device->get_location_by_payload(block_gid);
    if (location == nullptr) return;
    const DEV_ELEMENT_ENUM element = element_of_gid(block_gid);
    const PCC_PORT_SYMBOL_PAIR symbols = iport_symbols(element, port_type, port_index);

    // Rotations are looked up for transceiver elements only; ports of other elements are treated
    // as plain ports.
    const HINF_IPORT_ROTATION_INFO* rotation =
        m_device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER)
            ? m_device_data->find_iport_rotation_info(element, port_type, port_index)
            : nullptr;
    if (rotation == nullptr) {
        // A plain port: its node sits on the ancestor of the port's location type that lacks one.
        const std::vector<FPP_LOCATION*> ancestors = location->get_ancestors_with_type(symbols.first);
        FPP_LOCATION* missing = nullptr;
        if (ancestors.size() <= 1) {
            // If the single ancestor already has a node of this type, nothing is created. The RE
            // then gets no node from this call, and a later add_fanout finds none by its gid
            // unless another step made one.
            if (!ancestors.empty() && ancestors.front()->rr_node(symbols.second) == nullptr)
                missing = ancestors.front();
        } else {
            bool found_parent_with_missing_inclk = false;
            for (FPP_LOCATION* ancestor : ancestors) {
                if (ancestor->rr_node(symbols.second) != nullptr) continue;
                // At most one of several ancestors may still lack the node, otherwise it would be
                // unclear which one this RE feeds. With two ancestors, one already served, the RE
                // goes to the other; with both unserved the assertion fires.
                HSSI_ASSERT(!found_parent_with_missing_inclk);
                found_parent_with_missing_inclk = true;
                missing = ancestor;
            }
        }
        // The RE's gid, the port's location and the port's type all go to one node, so an edge
        // added to the RE by gid ends directly at the port.
        if (missing != nullptr) m_module->create_or_get_node(re_gid, missing, symbols.second);
        return;
    }

    // The ancestor only serves as a check that the symbols fit the location. The rotation's port
    // nodes are looked up and created on the block's own location.
    const FPP_LOCATION* ancestor_location = location->ancestor(symbols.first);
    HSSI_ASSERT(ancestor_location != NULL);

    // An earlier RE of the same rotation built the crossbars and drives all of them: they are found
    // from a port node they drive, through its first crossbar and that crossbar's first driver. The
    // crossbars of crossbar records drive only the first member port, so for them that port's node
    // tells; otherwise every member port's node does.
    HINF_CONST_ARRAY<HINF_CROSSBAR_INFO> records;
    // The records count only if the builder was told to use them and the element has some.
    // Resetting the array otherwise makes sure the empty case below selects the single-crossbar
    // shape.
    if (!m_crossbars_from_device_data || !m_device_data->get_crossbar_infos(rotation->m_element, &records))
        records = HINF_CONST_ARRAY<HINF_CROSSBAR_INFO>();
    std::vector<FPP_RR_NODE*> crossbar_rrs;
    FPP_RR_NODE* port_rr = location->rr_node(symbols.second);
    const FPP_RR_NODE* driven_port_rr =
        records.empty() ? port_rr : location->rr_node(first_member_port_type(element, *rotation));
    if (driven_port_rr != nullptr) {
        // The front fan-in is a crossbar because build_input_crossbars adds its edges to the port
        // before any RE adds its direct edge further down. Adding the direct edge first would put
        // an RE here and break the search.
        const FPP_RR_NODE* crossbar = driven_port_rr->fanin().empty() ? nullptr : driven_port_rr->fanin().front();
        const FPP_RR_NODE* first_driver =
            crossbar == nullptr || crossbar->fanin().empty() ? nullptr : crossbar->fanin().front();
        // The first driver is an RE connected by an earlier call. Its fan-outs also hold the
        // direct edge to its port, which the name test leaves out, so just the crossbars remain.
        if (first_driver != nullptr)
            for (FPP_RR_NODE* fanout : first_driver->fanout())
                if (name_contains(fanout, "crossbar")) crossbar_rrs.push_back(fanout);
    } else {
        crossbar_rrs = build_input_crossbars(location, element, *rotation, records);
        // Read again because the build may have just created the node. With crossbar records only
        // the first member's node is created, so for another member this can stay null and the
        // direct edge below is left out.
        port_rr = location->rr_node(symbols.second);
    }
    // A rotation may have several crossbars (one per crossbar record): the RE drives each of them.
    HSSI_ASSERT(!crossbar_rrs.empty());

    // The RE's node is created only after the crossbars are known, which keeps the early return at
    // the top valid as a sign of finished work.
    FPP_RR_NODE* re_rr = m_module->create_or_get_node(re_gid, nullptr, FPP_SYMBOL::NULL_VALUE);
    if (port_rr != nullptr) re_rr->add_fanout(port_rr);
    const FPP_SYMBOL no_cross_bar = FPP_SYMBOL::use("NO_CROSS_BAR");
    for (FPP_RR_NODE* crossbar : crossbar_rrs) {
        re_rr->add_fanout(crossbar);
        crossbar->add_attribute(no_cross_bar);
    }
    // An RE whose port is not the designated one gets base cost 5. If index 0 is designated, the
    // RE of index 2 gets 5 and the RE of index 0 keeps the cost it was created with. Both type and
    // index must match, and a rotation without a designated port changes no cost.
    const HINF_IPORT_TYPE_INDEX& designated = rotation->m_designated_port;
    if (designated.m_port_type != no_designated_port_type() &&
        (designated.m_port_type != port_type || designated.m_port_index != port_index))
        re_rr->set_base_cost(5);
}

// Connects one output-port RE in one of two ways: as a node of its own driven by the port nodes,
// or by letting the port node itself carry the RE's gid.
void HSSI_FPP_DEVICE_BUILDER_IF::create_oport_rotation_fanouts(uint32_t block_gid, uint32_t re_gid,
                                                               DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index,
                                                               bool /*is_bus_port*/) {
    // As with input ports, an RE that already has a node is taken as connected, so this must run
    // before anything else creates a node for the gid.
    if (m_device->get_rr_node_by_payload(re_gid) != nullptr) return;
    FPP_LOCATION* location = m_device->get_location_by_payload(block_gid);
    if (location == nullptr) return;
    const DEV_ELEMENT_ENUM element = element_of_gid(block_gid);
    const PCC_PORT_SYMBOL_PAIR symbols = PCC_TRANSLATOR::get().oport_to_symbols(element, port_type, port_index);
    const std::vector<FPP_LOCATION*> ancestors = location->get_ancestors_with_type(symbols.first);
    HSSI_ASSERT(!ancestors.empty());
    // A separate RE node is needed when the port sits on several ancestors, since each of their
    // port nodes must drive the same RE. A port in a rotation needs it too:
    // create_output_crossbars copies the port's fan-outs, and the RE must be among them for the
    // other ports to reach it.
    if (ancestors.size() > 1 || m_device_data->find_oport_rotation_info(element, port_type, port_index) != nullptr) {
        FPP_RR_NODE* re_rr = m_module->create_or_get_node(re_gid, nullptr, FPP_SYMBOL::NULL_VALUE);
        for (FPP_LOCATION* ancestor : ancestors) port_rr_node(ancestor, symbols.second)->add_fanout(re_rr);
        return;
    }
    // Here port and RE are one node. Later lookups by the RE's gid find the port node, so edges
    // from the RE start at the port itself.
    port_rr_node(ancestors.front(), symbols.second)->set_payload(re_gid);
}

// Both nodes must exist by now; an edge with an unknown end is dropped. Unlike connect_locations,
// this does not look for an existing edge first.
void HSSI_FPP_DEVICE_BUILDER_IF::add_fanout(uint32_t from_re_gid, uint32_t to_re_gid) {
    FPP_RR_NODE* from = m_device->get_rr_node_by_payload(from_re_gid);
    if (from == nullptr) return;
    FPP_RR_NODE* to = m_device->get_rr_node_by_payload(to_re_gid);
    if (to != nullptr) from->add_fanout(to);
}

// --- slots 6 to 10: the core interface ------------------------------------------------------------

void HSSI_FPP_DEVICE_BUILDER_IF::create_pld_location() {
    // One location at (0, 0, 0) stands for the whole core side. It must be created before the
    // three methods that follow are called, because they return without doing anything while its
    // pointers are null.
    const FPP_SYMBOL type = m_common_symbols->HSSI_PLD_INTERFACE;
    m_pld_location = m_module->create_location(type, type.cname());
    m_pld_location->set_exact_coordinate(0, 0, 0);
    m_pld_rr_node = FPP_RR_NODE::create(m_pld_location, m_common_symbols->HSSI_TO_PLD_IN, false, true);
    m_pld_rr_node->set_capacity(UNLIMITED_CAPACITY);
}

// Adds one core-side source for a transceiver input, with the path running from the new node
// through the input's crossbar to the RE. As calls for the same input share the crossbar, every
// source added for that input can reach every RE added for it.
void HSSI_FPP_DEVICE_BUILDER_IF::create_pld_to_hssi_crossbar(uint32_t pld_re_gid,
                                                             const HINF_ELEMENT_IPORT_INFO& iport) {
    if (m_pld_location == nullptr) return;
    FPP_RR_NODE* re_rr = m_device->get_rr_node_by_payload(pld_re_gid);
    if (re_rr == nullptr) return;
    // One crossbar per transceiver input; each core-side node feeding it adds one to its capacity.
    FPP_RR_NODE* pld_to_hssi_crossbar_rr_node = nullptr;
    // n numbers the sources of one input and is taken from the crossbar's capacity. The first call
    // uses n = 0 and leaves capacity 1, the second uses n = 1 and raises it to 2, the third uses n
    // = 2 and raises it to 3.
    int n = 0;
    auto found = m_pld_to_hssi_crossbars.find(iport);
    if (found == m_pld_to_hssi_crossbars.end()) {
        pld_to_hssi_crossbar_rr_node = FPP_RR_NODE::create(m_device, true);
        pld_to_hssi_crossbar_rr_node->set_name(
            hssi_format_to_string("PLD_TO_HSSI_OUT-%s-%s-%d-crossbar", hssi_element_name(iport.m_element),
                                  hssi_debug_iport_type_name(iport.m_port_type), int{iport.m_port_index}));
        // The numbering relies on a new crossbar starting at capacity 1; any other start would
        // skip or repeat a source number.
        HSSI_ASSERT(pld_to_hssi_crossbar_rr_node->capacity() == 1);
        m_pld_to_hssi_crossbars.emplace(iport, pld_to_hssi_crossbar_rr_node);
    } else {
        pld_to_hssi_crossbar_rr_node = found->second;
        n = pld_to_hssi_crossbar_rr_node->capacity();
        pld_to_hssi_crossbar_rr_node->set_capacity(n + 1);
    }
    // The number is part of the symbol, which gives each source of this input its own node type on
    // the shared location.
    FPP_RR_NODE* pld_node =
        FPP_RR_NODE::create(m_pld_location, m_symbol_table->pld_to_hssi_out_symbol(iport, n), false, true);
    pld_node->add_fanout(pld_to_hssi_crossbar_rr_node);
    pld_to_hssi_crossbar_rr_node->add_fanout(re_rr);
}

void HSSI_FPP_DEVICE_BUILDER_IF::create_pld_oport_rr_node(uint32_t re_gid, const HINF_ELEMENT_OPORT_INFO& oport) {
    if (m_pld_location == nullptr) return;
    FPP_RR_NODE* re_rr = m_device->get_rr_node_by_payload(re_gid);
    if (re_rr == nullptr) return;
    // The reference points into the map, where a missing key starts as null, so filling it below
    // also records the node. All REs of one output port then drive the same node.
    FPP_RR_NODE*& pld_oport_rr = m_pld_oport_rr_nodes[oport];
    if (pld_oport_rr == nullptr) {
        pld_oport_rr = FPP_RR_NODE::create(m_pld_location, m_symbol_table->hssi_to_pld_in_symbol(oport), false, true);
        pld_oport_rr->set_capacity(UNLIMITED_CAPACITY);
    }
    re_rr->add_fanout(pld_oport_rr);
}

void HSSI_FPP_DEVICE_BUILDER_IF::add_fanout_to_pld(uint32_t re_gid) {
    // Null until create_pld_location has run. All REs passed here share this one node, which is
    // why its capacity is unlimited.
    if (m_pld_rr_node == nullptr) return;
    if (FPP_RR_NODE* re_rr = m_device->get_rr_node_by_payload(re_gid)) re_rr->add_fanout(m_pld_rr_node);
}

void HSSI_FPP_DEVICE_BUILDER_IF::add_fanout_to_core_routing(uint32_t re_gid) {
    // Nothing is added when the switch is off, when the RE has no node, or when the device has no
    // core routing node.
    if (!m_enable_core_routing_node) return;
    FPP_RR_NODE* re_rr = m_device->get_rr_node_by_payload(re_gid);
    FPP_RR_NODE* core_routing = m_device->core_routing_node();
    if (re_rr != nullptr && core_routing != nullptr) re_rr->add_fanout(core_routing);
}

// --- slots 11 and 12: bundles and output crossbars -------------------------------------------------

void HSSI_FPP_DEVICE_BUILDER_IF::connect_locations(uint32_t from_block_gid, uint32_t to_block_gid) {
    // Joins two blocks as a whole through one output bundle node and one input bundle node. Both
    // blocks must be placed already, or the pair is skipped.
    FPP_LOCATION* from = m_device->get_location_by_payload(from_block_gid);
    FPP_LOCATION* to = m_device->get_location_by_payload(to_block_gid);
    if (from == nullptr || to == nullptr) return;
    FPP_RR_NODE* src = port_rr_node(from, m_common_symbols->HSSI_OPORT_LOGICAL_BUNDLE);
    FPP_RR_NODE* dst = to->rr_node(m_common_symbols->HSSI_IPORT_LOGICAL_BUNDLE);
    // Created here rather than through port_rr_node so that the capacity can be set on a new node
    // only; an existing node keeps the capacity it has.
    if (dst == nullptr) {
        dst = FPP_RR_NODE::create(to, m_common_symbols->HSSI_IPORT_LOGICAL_BUNDLE, false, true);
        dst->set_capacity(UNLIMITED_CAPACITY);
    }
    // Several port pairs can connect the same two blocks, and the test keeps that to a single
    // edge.
    if (!src->has_fanout(dst)) src->add_fanout(dst);
}

// Lets the output ports of a rotation use each other's routes: a crossbar on each location of the
// cluster type takes over the fan-outs of all member ports. It must run after the ports have their
// fan-outs, because edges added to a port later are not passed on to the crossbar.
void HSSI_FPP_DEVICE_BUILDER_IF::create_output_crossbars() {
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    // The descendants of a visited location grouped by location type, from one walk of its subtree,
    // so that records sharing a cluster type do not walk the same subtrees again for every port.
    std::unordered_map<const FPP_LOCATION*, std::unordered_map<FPP_SYMBOL, std::vector<FPP_LOCATION*>>> by_type_of;
    auto descendants_of_type = [&](const FPP_LOCATION* location, FPP_SYMBOL type) -> const std::vector<FPP_LOCATION*>& {
        static const std::vector<FPP_LOCATION*> none;
        // The entry is created even for a location without descendants, so that one is walked only
        // once as well. The cached lists stay right because this method adds nodes but no
        // locations.
        auto [entry, inserted] = by_type_of.try_emplace(location);
        if (inserted)
            for (FPP_LOCATION* descendant : location->descendants())
                for (FPP_SYMBOL descendant_type : descendant->types())
                    entry->second[descendant_type].push_back(descendant);
        auto found = entry->second.find(type);
        return found == entry->second.end() ? none : found->second;
    };

    int crossbar_number = 0;
    const HINF_CONST_ARRAY<HINF_OPORT_ROTATION_INFO> rotations = m_device_data->get_oport_rotation_infos();
    for (int r = 0; r < rotations.size(); ++r) {
        const HINF_OPORT_ROTATION_INFO& rotation = rotations[r];
        // A rotation without a cluster type gets no crossbar; the loops then only make sure that
        // its port nodes exist. Its location type comes from the first member, so it must have
        // one.
        const bool with_crossbar = rotation.m_cluster_type != HINF_CLUSTER_TYPE_NONE;
        FPP_SYMBOL location_type;
        if (with_crossbar) {
            location_type = m_symbol_table->cluster_type_symbol(rotation.m_cluster_type);
        } else {
            const auto* oport_rotation_info_iter = &rotation;
            HSSI_ASSERT(!(oport_rotation_info_iter->m_oports.empty()));
            location_type = translator.element_to_symbol(rotation.m_oports[0].m_element);
        }
        // The pairs do not depend on the location.
        std::vector<PCC_PORT_SYMBOL_PAIR> port_symbols;
        for (const HINF_ELEMENT_OPORT_INFO& oport : rotation.m_oports)
            port_symbols.push_back(oport_symbols(oport.m_element, oport.m_port_type, oport.m_port_index));

        const std::vector<FPP_LOCATION*> locations = m_device->get_locations(location_type);
        for (FPP_LOCATION* location : locations) {
            FPP_RR_NODE* crossbar = nullptr;
            if (with_crossbar) {
                crossbar = FPP_RR_NODE::create(m_device, true);
                crossbar->set_name(
                    hssi_format_to_string("%s_output_crossbar_%d", location->cname(), crossbar_number++));
                crossbar->set_capacity(rotation.m_oports.size());
                crossbar->add_attribute(m_common_symbols->HSSI_NO_ROTATE_OPORT);
            }
            for (const PCC_PORT_SYMBOL_PAIR& symbols : port_symbols) {
                for (FPP_LOCATION* descendant : descendants_of_type(location, symbols.first)) {
                    FPP_RR_NODE* port_rr = port_rr_node(descendant, symbols.second);
                    if (crossbar == nullptr) continue;
                    // The fan-outs are copied before the port is joined to the crossbar; in the
                    // other order the copy would include the crossbar itself. Example: if A drives
                    // RE 1 and B drives RE 2, the crossbar ends up driving 1 and 2 and is driven
                    // by A and B, so A can also reach 2.
                    for (FPP_RR_NODE* fanout : port_rr->fanout()) crossbar->add_fanout(fanout);
                    port_rr->add_fanout(crossbar);
                }
            }
        }
    }
}

// --- slots 13 to 15: clusters ----------------------------------------------------------------------

void HSSI_FPP_DEVICE_BUILDER_IF::create_cluster_location(const HINF_CLUSTER_RECORD& cluster_record) {
    // Finds block pairs for each connection of the record by walking the routing graph from one
    // side's ports, and has the module cluster each pair. Blocks must be placed first, since pairs
    // with an unplaced block are skipped.
    const FPP_SYMBOL cluster_type = m_symbol_table->cluster_type_symbol(cluster_record.m_cluster_type);
    const DEV_DIE_INFO* die_info = m_device_info->get_die_info();
    const HSSI_ROUTING_GRAPH& graph = m_device_info->get_routing_graph();
    HSSI_ROUTING_GRAPH_VISITED_SET visited_set(graph);
    std::vector<uint32_t> gid_list;
    int cluster_index = 0;

    // The location of a port record's block, when the block is of the element, enabled and placed.
    auto location_of = [&](const HSSI_PORT_RE_INFO& record, DEV_ELEMENT_ENUM element) -> FPP_LOCATION* {
        if (element_of_gid(record.m_block_gid) != element || !die_info->is_global_id_enabled(record.m_block_gid))
            return nullptr;
        return m_device->get_location_by_payload(record.m_block_gid);
    };

    for (const HINF_CLUSTER_INFO& connection : cluster_record.m_connections) {
        const FPP_SYMBOL src_parent_type = m_symbol_table->cluster_type_symbol(connection.m_src_cluster_type);
        const FPP_SYMBOL dst_parent_type = m_symbol_table->cluster_type_symbol(connection.m_dst_cluster_type);
        // The index moves on only when a cluster was really created. If the first pair creates
        // cluster 0 and the second creates nothing, the third is again offered index 1, so the
        // numbers have no gaps. The count runs on across the record's connections.
        auto cluster = [&](FPP_LOCATION* src, FPP_LOCATION* dst) {
            bool created = false;
            m_module->create_clustered_location(cluster_type, src, dst, cluster_index, src_parent_type, dst_parent_type,
                                                &created);
            if (created) ++cluster_index;
        };
        // Output records hold the port type as a symbol, so the connection's type is translated
        // once for the comparisons below. Input records are compared with the type directly.
        uint32_t src_oport_symbol = 0;
        if (!oport_type_symbol(connection.m_src_oport, &src_oport_symbol)) continue;  // no record has it

        if (connection.m_src_element == DEV_ELEMENT_IO_INPUT_BUFFER &&
            connection.m_src_oport == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT) {
            // From each destination input back to the IO input buffers (or core-side nodes) that drive it.
            for (const HSSI_PORT_RE_INFO& dst_record : m_device_info->iport_re_info_array()) {
                // Only index 0 starts a walk, which spares a wide port one walk per bit. The port
                // reached at the other end may have any index.
                if (dst_record.m_port_index != 0 || dst_record.m_port_type != connection.m_dst_iport) continue;
                FPP_LOCATION* dst = location_of(dst_record, connection.m_dst_element);
                if (dst == nullptr) continue;
                // Set and list are reused for every walk and must be emptied first: old visited
                // marks would cut the new walk short, and old gids would pair unrelated blocks.
                visited_set.clear();
                gid_list.clear();
                graph.collect_fanin_res_with_flags(&gid_list, dst_record.m_re_gid,
                                                   GRAPH::BLOCK_OPORT_RE | GRAPH::PLD_TO_PERIPH_IPORT, &visited_set, 0);
                for (const uint32_t gid : gid_list) {
                    const HSSI_PORT_RE_INFO* src_record = m_device_info->find_oport_re_info(gid);
                    if (src_record == nullptr || src_record->m_port_type != src_oport_symbol) continue;
                    if (FPP_LOCATION* src = location_of(*src_record, connection.m_src_element)) cluster(src, dst);
                }
            }
            // The pairs were found from the destination side, so the walk from the source side
            // must not run for this connection too.
            continue;
        }
        for (const HSSI_PORT_RE_INFO& src_record : m_device_info->oport_re_info_array()) {
            if (src_record.m_port_index != 0 || src_record.m_port_type != src_oport_symbol) continue;
            FPP_LOCATION* src = location_of(src_record, connection.m_src_element);
            if (src == nullptr) continue;
            visited_set.clear();
            gid_list.clear();
            graph.collect_fanout_res_with_flags(&gid_list, src_record.m_re_gid,
                                                GRAPH::BLOCK_IPORT_RE | GRAPH::PERIPH_TO_PLD_OPORT, &visited_set, 0);
            for (const uint32_t gid : gid_list) {
                // The walk can also stop at REs that have no input port record or belong to
                // another port type; these are dropped here, and location_of then checks the
                // element.
                const HSSI_PORT_RE_INFO* dst_record = m_device_info->find_iport_re_info(gid);
                if (dst_record == nullptr || dst_record->m_port_type != connection.m_dst_iport) continue;
                if (FPP_LOCATION* dst = location_of(*dst_record, connection.m_dst_element)) cluster(src, dst);
            }
        }
    }

    if (!m_bonded_pad_resources) return;
    // Runs after all connections, so that each cluster already holds the blocks this record gives
    // it when its pads are counted.
    for (FPP_LOCATION* location : m_device->get_locations(cluster_type)) {
        const int bonded_pads = count_bonded_pads(location);
        if (bonded_pads > 0)
            location->add_resource(FPP_RESOURCE::create_simple(m_common_symbols->HSSI_BONDED_IO_PADS,
                                                               FPP_VAL(FPP_SYMBOL::NULL_VALUE), bonded_pads, 1),
                                   true);
    }
}

// Adds further blocks to existing channel clusters: if a cluster holds one end of a connection,
// the block at the other end becomes its child. The channel clusters must exist before the call,
// because the candidates are gathered once at the start.
void HSSI_FPP_DEVICE_BUILDER_IF::create_channel_cluster_locations(
    const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) {
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    std::vector<FPP_LOCATION*> candidates;
    for (const char* type_name :
         {"HSSI_M3_DUPLEX_CHANNEL_CLUSTER", "HSSI_TX_CHANNEL_CLUSTER", "HSSI_RX_CHANNEL_CLUSTER"}) {
        const std::vector<FPP_LOCATION*>& of_type = m_device->get_locations(FPP_SYMBOL::use(type_name));
        candidates.insert(candidates.end(), of_type.begin(), of_type.end());
    }

    // The order of connections matters, since a block added by one can be the known end of the
    // next. If a cluster holds A, the connection A to B adds B, and a later B to C can then add C.
    for (const HINF_CLUSTER_INFO& connection : connections) {
        const FPP_SYMBOL src_type = translator.element_to_symbol(connection.m_src_element);
        const FPP_SYMBOL dst_type = translator.element_to_symbol(connection.m_dst_element);
        // An element without a placer type has no locations to join.
        if (src_type.is_null() || dst_type.is_null()) continue;
        for (FPP_LOCATION* cluster : candidates) {
            // Despite the name, this holds the block at the missing end: a destination when the
            // cluster has the source, or a source when it has the destination. If the cluster has
            // both, the first branch is taken.
            std::vector<FPP_LOCATION*> dst_locs;
            if (const FPP_LOCATION* src_child = cluster->child(src_type)) {
                hssi_find_fanout_locations_of_type(src_child, dst_type.cname(), dst_locs, FPP_SYMBOL::NULL_VALUE,
                                                   FPP_SYMBOL::NULL_VALUE);
            } else if (const FPP_LOCATION* dst_child = cluster->child(dst_type)) {
                hssi_find_fanin_locations_of_type(dst_child, translator.iport_type_to_symbol(connection.m_dst_iport),
                                                  src_type.cname(),
                                                  translator.oport_type_to_symbol(connection.m_src_oport), dst_locs);
            } else {
                continue;
            }
            if (dst_locs.empty()) continue;
            // A cluster's block may lead to no partner or to exactly one; with more it would be
            // unclear which to add.
            HSSI_ASSERT(dst_locs.size() == 1);
            // A block that already has a parent stays there, so the first cluster to claim it
            // keeps it and a repeated find changes nothing.
            if (dst_locs.front()->parent() == nullptr) cluster->add_child(dst_locs.front());
        }
    }
}

// Groups each block of the listed elements with the IO_CLUSTER locations connected to it, whether
// they drive the block or are driven by it. The IO_CLUSTER locations and the routing nodes must be
// in place, as both searches follow existing connections.
void HSSI_FPP_DEVICE_BUILDER_IF::create_io_cluster_locations() {
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL io_cluster_type = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL io_input_buffer = FPP_SYMBOL::use("IO_INPUT_BUFFER");
    const FPP_SYMBOL io_output_buffer = FPP_SYMBOL::use("IO_OUTPUT_BUFFER");
    const FPP_SYMBOL input_buffer_type =
        translator.oport_to_symbols(DEV_ELEMENT_IO_INPUT_BUFFER, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0).first;

    const HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> elements = m_device_data->get_io_cluster_elements();
    for (int e = 0; e < elements.size(); ++e) {
        const DEV_ELEMENT_ENUM element = elements[e];
        const FPP_SYMBOL cluster_type = FPP_SYMBOL::use((hssi_element_name(element) + "_CLUSTER").c_str());
        const FPP_SYMBOL element_type = translator.element_to_symbol(element);
        if (element_type.is_null()) continue;
        // The list is a copy, so cluster locations created inside the loop cannot disturb it.
        const std::vector<FPP_LOCATION*> hssi_locations = m_device->get_locations(element_type);
        for (size_t i = 0; i < hssi_locations.size(); ++i) {
            FPP_LOCATION* hssi_location = hssi_locations[i];
            // Collects the clusters of both directions. Several buffers can sit in one IO_CLUSTER,
            // and one cluster can both drive and be driven by the block, so each is kept only
            // once.
            std::vector<FPP_LOCATION*> io_clusters;

            std::vector<FPP_LOCATION*> input_locs;
            if (!input_buffer_type.is_null())
                hssi_find_fanin_locations_of_type(hssi_location, FPP_SYMBOL::NULL_VALUE, input_buffer_type.cname(),
                                                  FPP_SYMBOL::NULL_VALUE, input_locs);
            hssi_debug_trace("Input IO locs found %zu", input_locs.size());
            for (const FPP_LOCATION* input_loc : input_locs)
                for (FPP_LOCATION* io_cluster : input_loc->get_ancestors_with_type(io_cluster_type))
                    append_once(io_clusters, io_cluster);
            hssi_debug_trace("Found %zu IO_CLUSTER locs which are driving to HSSI (Input Only)", io_clusters.size());

            std::vector<FPP_LOCATION*> output_locs;
            hssi_find_fanout_locations_of_type(hssi_location, "IO_OUTPUT_BUFFER", output_locs, FPP_SYMBOL::NULL_VALUE,
                                               FPP_SYMBOL::NULL_VALUE);
            hssi_debug_trace("Output IO locs found %zu", output_locs.size());
            for (const FPP_LOCATION* output_loc : output_locs)
                for (FPP_LOCATION* parent : output_loc->parents())
                    if (parent->has_type(io_cluster_type)) append_once(io_clusters, parent);
            hssi_debug_trace("Found %zu IO_CLUSTER locs which are driving/driven to/by HSSI (Input and Output)",
                             io_clusters.size());

            for (FPP_LOCATION* io_cluster : io_clusters) {
                // An IO cluster that already lies under a cluster of this type is left there, so
                // when two blocks reach the same one, the first block in the list gets it.
                if (io_cluster->has_ancestor(cluster_type)) continue;
                // The block's position i serves as the cluster index, so all IO clusters of one
                // block are passed with the same index.
                m_module->create_clustered_location(cluster_type, hssi_location, io_cluster, static_cast<int>(i),
                                                    FPP_SYMBOL::NULL_VALUE, FPP_SYMBOL::NULL_VALUE, nullptr);
                hssi_debug_trace("Adding %s to %s", io_cluster->cname(), cluster_type.cname());
            }

            FPP_LOCATION* parent = hssi_location->parent();
            // A block still without a parent was not put into any cluster, so there is nothing to
            // count pads for.
            if (parent == nullptr) continue;
            hssi_debug_trace("TOP children locations %zu", parent->get_children().size());
            if (m_bonded_pad_resources) {
                const int bonded_pads = count_bonded_pads(parent);
                // Blocks can share a parent, which is then visited again. The test keeps the
                // resource from being added twice, and the count made at the first visit stands.
                if (bonded_pads > 0 && !parent->has_resource(m_common_symbols->HSSI_BONDED_IO_PADS))
                    parent->add_resource(FPP_RESOURCE::create_simple(m_common_symbols->HSSI_BONDED_IO_PADS,
                                                                     FPP_VAL(FPP_SYMBOL::NULL_VALUE), bonded_pads, 1),
                                         true);
            }
            // The children are dumped only for the first location of each element, and only at
            // debug level 2.
            if (i != 0 || !hssi_debug_level_enabled(2)) continue;
            for (const FPP_LOCATION* child : parent->get_children()) {
                // Input buffers are tested first, so a child holding both kinds is shown as input.
                if (!child->get_descendants(io_input_buffer).empty())
                    hssi_debug_trace("Child %s input", child->cname());
                else if (!child->get_descendants(io_output_buffer).empty())
                    hssi_debug_trace("Child %s output", child->cname());
                else
                    hssi_debug_trace("Child %s ", child->cname());
            }
        }
    }
}
