/*
 * Answers questions about a die's fixed wiring: whether a link's source port reaches its
 * destination port, and which blocks an output port drives. A location and a port symbol are first
 * turned into a routing node by port_re, then reached follows the fanouts from that node. Both
 * public questions share these two steps and differ in how they read the nodes found. The place
 * and route information comes from the device and is only borrowed.
 */
#include "platform_fixtures/fpp/fpp_die_wiring.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

FPP_DIE_WIRING::FPP_DIE_WIRING(const DEV_DEVICE* device) {
    const DYGR_DIE_INFO* die =
        device != nullptr && device->get_die_info() != nullptr ? device->get_die_info()->get_dygr_die_info() : nullptr;
    // Without die information neither pointer is taken from the device, and the queries give an
    // empty answer.
    if (die == nullptr) return;
    m_place = die->get_place_info();
    m_route = die->get_route_info();
}

// Uses m_place without a null test, so callers check known() first. An illegal id means that the
// location has no usable block or the block has no such port.
DEV_GLOBAL_ID FPP_DIE_WIRING::port_re(const FPP_LOCATION* location, FPP_SYMBOL port, bool output) const {
    const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(location);
    const DYGR_PLACE_BLOCK* block = gid != DEV_ILLEGAL_GLOBAL_ID ? m_place->get_place_block(gid) : nullptr;
    if (block == nullptr || block->get_physical_implementation() == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const int direction = output ? DYGR_BLK_PORT_INFO::OUTPUT_PORT : DYGR_BLK_PORT_INFO::INPUT_PORT;
    // Port infos carry port types, not symbols, so each bit of each port in the wanted direction
    // is translated and compared until one matches.
    for (const DYGR_BLK_PORT_INFO& info : block->get_physical_implementation()->iter_port_info()) {
        if (info.get_type() != direction) continue;
        for (int bit = 0; bit < info.get_bus_width(); ++bit) {
            const auto index = static_cast<uint16_t>(bit);
            const FPP_SYMBOL symbol =
                output ? translator.oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(info.get_port_type_index()), index)
                       : translator.iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(info.get_port_type_index()), index);
            // Bits of a bus take consecutive slots: with a first slot of 8, bit 3 is in slot 11.
            if (symbol == port) return m_place->get_port_re_gid(gid, info.get_first_bit_slot() + bit);
        }
    }
    return DEV_ILLEGAL_GLOBAL_ID;
}

// Breadth-first walk over the fanouts, so nearer nodes come first in the result.
std::vector<DEV_GLOBAL_ID> FPP_DIE_WIRING::reached(DEV_GLOBAL_ID source) const {
    // What a port the model leaves without a node reaches is a port or two, so the walk stays short.
    std::vector<DEV_GLOBAL_ID> found;
    // The source counts as seen from the start, so it is never part of the result, even when the
    // wiring loops back to it.
    std::unordered_set<DEV_GLOBAL_ID> seen{source};
    std::deque<DEV_GLOBAL_ID> queue{source};
    while (!queue.empty()) {
        const DYGR_ROUTE_ELEMENT* element = m_route->get_route_element(queue.front());
        queue.pop_front();
        // A node without a route element stays in the result but is not followed further.
        if (element == nullptr) continue;
        for (uint32_t k = 0; k < element->get_fanout_size(); ++k) {
            const DEV_GLOBAL_ID next = element->get_fanout(k);
            // Each node is queued once, which ends the walk on loops and keeps duplicates out.
            if (!seen.insert(next).second) continue;
            found.push_back(next);
            queue.push_back(next);
        }
    }
    return found;
}

std::optional<bool> FPP_DIE_WIRING::wires(const FPP_LINK* link, const FPP_LOCATION* from,
                                          const FPP_LOCATION* to) const {
    // An empty answer means the wiring can't be judged, here or when a port has no node below.
    // False is stronger: both nodes exist and no path joins them. Callers should keep the two
    // apart.
    if (!known() || from == nullptr || to == nullptr) return {};
    const DEV_GLOBAL_ID source = port_re(from, link->src_port(), true);
    const DEV_GLOBAL_ID target = port_re(to, link->dst_port(), false);
    if (source == DEV_ILLEGAL_GLOBAL_ID || target == DEV_ILLEGAL_GLOBAL_ID) return {};
    const std::vector<DEV_GLOBAL_ID> found = reached(source);
    return std::find(found.begin(), found.end(), target) != found.end();
}

std::vector<DEV_GLOBAL_ID> FPP_DIE_WIRING::driven_blocks(const FPP_LOCATION* location, FPP_SYMBOL output_port) const {
    std::vector<DEV_GLOBAL_ID> blocks;
    if (!known() || location == nullptr) return blocks;
    const DEV_GLOBAL_ID source = port_re(location, output_port, true);
    if (source == DEV_ILLEGAL_GLOBAL_ID) return blocks;
    // Nodes that belong to no block are passed over, and a block entered through several nodes is
    // listed once, at its first appearance. An empty list can therefore also mean that the port
    // could not be resolved.
    for (DEV_GLOBAL_ID re : reached(source)) {
        const DEV_GLOBAL_ID block = m_route->get_blc_place_block_gid(re);
        if (block != DEV_ILLEGAL_GLOBAL_ID && std::find(blocks.begin(), blocks.end(), block) == blocks.end())
            blocks.push_back(block);
    }
    return blocks;
}
