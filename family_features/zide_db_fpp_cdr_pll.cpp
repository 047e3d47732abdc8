/*
 * Walks the routing graph backwards from the clock inputs of the TX clock-generation blocks and
 * turns the CDR PLL clusters it meets into a placement resource. create_device picks one of two
 * walks, by placer locations or by die blocks, and create_design puts the matching requirement on
 * cells. Both walks collect location ids first and add resources at the end, so a cluster reached
 * many times is marked once. The two sides meet in the symbol CDR_PLL_AS_CMU, which has to be the
 * same in both. Finding nothing to mark is no failure: both entry points return true.
 */
#include "family_features/zide_db_fpp_cdr_pll.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_device_queries.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_module_base.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <map>
#include <set>
#include <vector>

namespace {

// The null value and the numbers 1 and 0 match those of the requirement built in create_design;
// change them together.
void add_cmu_resource(FPP_LOCATION* location, FPP_SYMBOL symbol) {
    location->add_resource(FPP_RESOURCE::create_simple(symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0), true);
}

}  // namespace

ZIDE_DB_FPP_CDR_PLL::ZIDE_DB_FPP_CDR_PLL() = default;
ZIDE_DB_FPP_CDR_PLL::~ZIDE_DB_FPP_CDR_PLL() = default;

bool ZIDE_DB_FPP_CDR_PLL::create_device() {
    // An element without a symbol and one with a symbol but no locations both lead to the block
    // walk.
    const FPP_SYMBOL tx_cgb = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_TX_CGB);
    if (!tx_cgb.is_null() && !fpp_device()->get_locations(tx_cgb).empty())
        mark_cmu_clusters_from_locations(DEV_ELEMENT_TX_CGB);
    else
        mark_cmu_clusters_from_blocks(DEV_ELEMENT_TX_CGB);
    return true;
}

bool ZIDE_DB_FPP_CDR_PLL::create_design() {
    const FPP_SYMBOL cdr_pll_cluster = cluster_type_symbol(HSSI_CDR_PLL_CLUSTER);
    const FPP_SYMBOL rx_cluster = cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    // A device without a CDR PLL cluster type has no cells to constrain, which counts as success.
    if (cdr_pll_cluster.is_null()) return true;
    const FPP_SYMBOL as_cmu = module()->common_symbols().CDR_PLL_AS_CMU;
    const std::vector<FPP_CELL*> cells = fpp_design()->cells(cdr_pll_cluster);
    for (FPP_CELL* cell : cells) {
        // A CDR PLL inside an RX channel recovers that channel's clock; only a standalone one is a CMU.
        if (cell->ancestor(rx_cluster) != nullptr || cell->parent() == nullptr) continue;
        // Reached by cells that have a parent but no RX channel above them; a cluster cell without
        // a parent was skipped and gets no requirement.
        cell->add_requirement(FPP_REQUIREMENT(as_cmu, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
    }
    return true;
}

// Decides by comparing channels: if the fan-in of channel A's clock block holds the PLLs of A and
// B, B's is marked and A's is not. A's own PLL can still be marked later, from the clock block of
// another channel.
void ZIDE_DB_FPP_CDR_PLL::mark_cmu_clusters_from_locations(DEV_ELEMENT_ENUM element) {
    const HSSI_DEVICE_INFO* info = device_info();
    if (info == nullptr || !info->is_routing_graph_built()) return;
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const FPP_SYMBOL cdr_pll_cluster = cluster_type_symbol(HSSI_CDR_PLL_CLUSTER);
    const FPP_SYMBOL duplex = cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    HSSI_ROUTING_GRAPH_VISITED_SET visited(graph);
    std::vector<DEV_GLOBAL_ID> gids;
    // Ids, not pointers, in a set: a PLL that feeds five clock blocks still ends up with one
    // resource.
    std::set<int> cmu_location_ids;

    const std::vector<FPP_LOCATION*> tx_cgbs =
        fpp_device()->get_locations(PCC_TRANSLATOR::get().element_to_symbol(element));
    for (const FPP_LOCATION* tx_cgb : tx_cgbs) {
        const FPP_LOCATION* channel = tx_cgb->ancestor(duplex);
        // Without a duplex channel of its own, the block gives nothing to compare the PLL's
        // channel with.
        if (channel == nullptr) continue;
        // Shared by all clock inputs of one block, so common fan-in is walked once, but emptied
        // per block; otherwise a PLL already seen from an earlier block could be missed for this
        // one.
        visited.clear();
        gids.clear();
        for (const HINF_IPORT_TYPE_INDEX& input : device_data()->get_tx_cgb_clock_iports()) {
            const auto [cell_type, port] =
                module()->iport_symbol_of(static_cast<uint16_t>(element), input.m_port_type, input.m_port_index);
            // The port is looked up on the enclosing location of the type the module names for it.
            // A missing holder, node or gid ends in the illegal gid, and that input is skipped.
            const FPP_LOCATION* holder = tx_cgb->ancestor(cell_type);
            const FPP_RR_NODE* node = holder != nullptr ? holder->rr_node(port) : nullptr;
            const uint32_t gid = node != nullptr ? hssi_get_gid_of_rr_node(node) : DEV_ILLEGAL_GLOBAL_ID;
            if (gid != DEV_ILLEGAL_GLOBAL_ID)
                graph.collect_fanin_res_with_flags(&gids, gid, HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE, &visited, 0);
        }
        for (DEV_GLOBAL_ID gid : gids) {
            // Goes from output gid to its block, that block's location and the cluster around it.
            // Any gap gives null, which also drops outputs of blocks outside a CDR PLL cluster.
            const HSSI_PORT_RE_INFO* record = info->find_oport_re_info(gid);
            const FPP_LOCATION* block =
                record != nullptr ? fpp_device()->get_location_by_payload(record->m_block_gid) : nullptr;
            const FPP_LOCATION* cdr_pll = block != nullptr ? block->ancestor(cdr_pll_cluster) : nullptr;
            const FPP_LOCATION* pll_channel = cdr_pll != nullptr ? cdr_pll->ancestor(duplex) : nullptr;
            // The own channel's CDR PLL clocks its transmitter anyway; only another channel's counts.
            if (pll_channel == nullptr || pll_channel == channel) continue;
            cmu_location_ids.insert(cdr_pll->id());
        }
    }

    const FPP_SYMBOL as_cmu = module()->common_symbols().CDR_PLL_AS_CMU;
    const std::vector<FPP_LOCATION*>& locations = fpp_device()->get_locations();
    // The id serves as an index into the full location list, so it is range-checked first: with 10
    // locations, ids 0 to 9 pass.
    for (int id : cmu_location_ids)
        if (id >= 0 && static_cast<size_t>(id) < locations.size())
            add_cmu_resource(locations[static_cast<size_t>(id)], as_cmu);
}

// Here the clock blocks have no locations, hence no channel to compare, so the number of distinct
// blocks reached decides. A PLL seen from block 100 alone is left out; one seen from 100 and 101
// is marked.
void ZIDE_DB_FPP_CDR_PLL::mark_cmu_clusters_from_blocks(DEV_ELEMENT_ENUM element) {
    const HSSI_DEVICE_INFO* info = device_info();
    if (info == nullptr || !info->is_routing_graph_built()) return;
    const DEV_BASIC_INFO* basic_info = info->get_basic_info();
    const DEV_ELEMENT_DESC* desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
    const DEV_DIE_INFO* die_info = info->get_die_info();
    if (desc == nullptr || die_info == nullptr) return;
    const HSSI_ROUTING_GRAPH& graph = info->get_routing_graph();
    const FPP_SYMBOL cdr_pll_cluster = cluster_type_symbol(HSSI_CDR_PLL_CLUSTER);
    HSSI_ROUTING_GRAPH_VISITED_SET visited(graph);
    std::vector<DEV_GLOBAL_ID> gids;
    std::map<int, std::set<DEV_GLOBAL_ID>> tx_cgbs_of_location;

    for (DEV_GLOBAL_ID tx_cgb : die_info->get_global_ids(desc)) {
        visited.clear();
        gids.clear();
        for (const HINF_IPORT_TYPE_INDEX& input : device_data()->get_tx_cgb_clock_iports()) {
            // The direction goes in as the port type code, the record's port type as the port type
            // index, and its port index as the bit.
            const DEV_GLOBAL_ID port_gid = tx_cgb_port_gid(
                tx_cgb, HSSI_PORT_KIND_INPUT, static_cast<uint32_t>(input.m_port_type), input.m_port_index);
            if (port_gid != DEV_ILLEGAL_GLOBAL_ID)
                graph.collect_fanin_res_with_flags(&gids, port_gid, HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE, &visited, 0);
        }
        for (DEV_GLOBAL_ID gid : gids) {
            const HSSI_PORT_RE_INFO* record = info->find_oport_re_info(gid);
            const FPP_LOCATION* block =
                record != nullptr ? fpp_device()->get_location_by_payload(record->m_block_gid) : nullptr;
            const FPP_LOCATION* cdr_pll = block != nullptr ? block->ancestor(cdr_pll_cluster) : nullptr;
            // A set, so a block that reaches the same cluster through several outputs or inputs
            // counts once towards the two needed.
            if (cdr_pll != nullptr) tx_cgbs_of_location[cdr_pll->id()].insert(tx_cgb);
        }
    }

    const FPP_SYMBOL as_cmu = module()->common_symbols().CDR_PLL_AS_CMU;
    const std::vector<FPP_LOCATION*>& locations = fpp_device()->get_locations();
    for (const auto& [id, tx_cgbs] : tx_cgbs_of_location)
        if (tx_cgbs.size() > 1 && id >= 0 && static_cast<size_t>(id) < locations.size())
            add_cmu_resource(locations[static_cast<size_t>(id)], as_cmu);
}

DEV_GLOBAL_ID ZIDE_DB_FPP_CDR_PLL::tx_cgb_port_gid(DEV_GLOBAL_ID block_gid, int port_type_code,
                                                   uint32_t port_type_index, int bit) {
    // An illegal gid is a caller's error, whereas a gid without a placement block is an ordinary
    // miss and returns the illegal gid.
    HSSI_ASSERT(block_gid != DEV_ILLEGAL_GLOBAL_ID);
    const HSSI_DEVICE_INFO* info = device_info();
    const DYGR_PLACE_INFO* place_info = info != nullptr ? info->get_place_info() : nullptr;
    const DYGR_ROUTE_INFO* route_info = info != nullptr ? info->get_route_info() : nullptr;
    const DYGR_PLACE_BLOCK* block = place_info != nullptr ? place_info->get_place_block(block_gid) : nullptr;
    if (block == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* physical_implementation = block->get_physical_implementation();
    HSSI_ASSERT(physical_implementation != NULL);

    DEV_GLOBAL_ID result = DEV_ILLEGAL_GLOBAL_ID;
    for (const DYGR_BLK_PORT_INFO* port : physical_implementation->get_port_infos_with_valid_gids_range()) {
        // The width test comes before the route type is read for that bit: a bus of width 4
        // accepts bit 3 and rejects bit 4.
        if (port->get_type() != port_type_code || port->get_port_type_index() != port_type_index ||
            port->get_bus_width() <= bit || port->get_route_type(bit) != HSSI_PORT_ROUTE_TYPE_RE ||
            port->get_element_enum() == DEV_ELEMENT_INVALID)
            continue;
        for (const auto& [re_gid, re_bit] : port->get_valid_gid_range(block_gid, route_info))
            if (re_bit == bit) result = re_gid;
    }
    return result;
}
