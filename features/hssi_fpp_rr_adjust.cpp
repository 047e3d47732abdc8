/*
 * Two passes over one bit per routing-graph node. The first goes from the device data's port lists
 * to the placer locations of each transceiver element, and from their input-port nodes back
 * through the graph, setting bits. The second turns each set bit into a placer node and adds the
 * surcharge to the base cost it already has, so calling create_device again on the same device
 * would add it once more.
 */
#include "features/hssi_fpp_rr_adjust.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_routing_graph.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_device_queries.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <vector>

namespace {

constexpr int EXTRA_BASE_COST = 200;

}  // namespace

HSSI_FPP_RR_ADJUST::HSSI_FPP_RR_ADJUST() = default;
HSSI_FPP_RR_ADJUST::~HSSI_FPP_RR_ADJUST() = default;

bool HSSI_FPP_RR_ADJUST::create_device() {
    const HSSI_DEVICE_INFO* info = device_info();
    HSSI_ASSERT(info != NULL);
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const uint32_t node_count = graph.get_node_count();
    // The closure is marked first, so that a node reached from several inputs is raised once.
    std::vector<bool> in_closure(node_count, false);
    for (const HINF_ELEMENT_IPORT_LIST& record : device_data()->get_element_iport_lists()) {
        if (!info->is_element_in_section(record.m_element, HSSI_SECTION_TRANSCEIVER)) continue;
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(record.m_element);
        if (type.is_null()) continue;  // the null symbol would stand for every location
        for (const FPP_LOCATION* location : fpp_device()->get_locations(type)) {
            for (DB_INPUT_PORT_TYPE port_type : record.m_iports) {
                // A location without this port yields no node, which becomes the illegal id and is
                // skipped below.
                const FPP_RR_NODE* node = location->rr_node(PCC_TRANSLATOR::get().iport_to_symbol(port_type, 0));
                const uint32_t gid = node != nullptr ? hssi_get_gid_of_rr_node(node) : DEV_ILLEGAL_GLOBAL_ID;
                // All inputs share the one bit vector, so overlapping closures merge instead of
                // adding up.
                if (gid != DEV_ILLEGAL_GLOBAL_ID) graph.visit_fanin_closure(gid, &in_closure);
            }
        }
    }
    for (uint32_t i = 0; i < node_count; ++i) {
        if (!in_closure[i]) continue;
        const DEV_GLOBAL_ID gid = graph.get_gid(HSSI_NODE_ID{i});
        // Graph nodes with no global id, or with no placer node behind it, keep no cost of their
        // own and are passed over.
        FPP_RR_NODE* node = gid != DEV_ILLEGAL_GLOBAL_ID ? fpp_device()->get_rr_node_by_payload(gid) : nullptr;
        if (node != nullptr) node->set_base_cost(node->get_base_cost() + EXTRA_BASE_COST);
    }
    return true;
}
