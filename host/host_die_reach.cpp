/*
 * Answers reach questions by walking the die's routing graph breadth first, from the routing
 * elements of a source's output bit along their fanouts. reached_from starts from all blocks of
 * the source at once and follows every fanout, while reached_over_transceiver_routing starts from
 * one element and goes on only through the kinds it lists. port_res turns a port bit into routing
 * elements, both for the start of a walk and for the loads looked up in its result. Answers are
 * kept in m_reached and m_most for the life of the object, which therefore speaks for one device.
 */
#include "host/host_die_reach.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <algorithm>
#include <deque>

namespace {

// Each bit of each port of the element's blocks in the direction, with its routing element (those without
// one left out).
template <typename VISIT>
void each_port_bit(const DYGR_PLACE_INFO* place, DEV_ELEMENT_ENUM element, int direction, VISIT visit) {
    if (place == nullptr) return;
    for (DEV_GLOBAL_ID gid : place->get_place_block_gids(element)) {
        const DYGR_PLACE_BLOCK* block = place->get_place_block(gid);
        const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
            block != nullptr ? block->get_physical_implementation() : nullptr;
        if (implementation == nullptr) continue;
        for (const DYGR_BLK_PORT_INFO& info : implementation->iter_port_info()) {
            if (info.get_type() != direction) continue;
            for (int bit = 0; bit < info.get_bus_width(); ++bit) {
                // The lookup takes a slot of the block, the visitor a bit of the port: with a
                // first slot of 8, bit 3 is looked up at slot 11 and still visited as bit 3.
                const DEV_GLOBAL_ID re = place->get_port_re_gid(gid, info.get_first_bit_slot() + bit);
                if (re != DEV_ILLEGAL_GLOBAL_ID) visit(info.get_port_type_index(), static_cast<uint16_t>(bit), re);
            }
        }
    }
}

}  // namespace

// Each pointer comes from the one before it. Without a die or its graph, place and route info stay
// null, and the queries then answer false, empty or 0.
HOST_DIE_REACH::HOST_DIE_REACH(const DEV_DEVICE& device) {
    m_die = device.get_die_info();
    const DYGR_DIE_INFO* graph = m_die != nullptr ? m_die->get_dygr_die_info() : nullptr;
    m_place = graph != nullptr ? graph->get_place_info() : nullptr;
    m_route = graph != nullptr ? graph->get_route_info() : nullptr;
}

bool HOST_DIE_REACH::reaches(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit, DEV_ELEMENT_ENUM load,
                             uint32_t iport, uint16_t ibit) {
    const std::set<DEV_GLOBAL_ID>& reached = reached_from(source, oport, obit);
    // One match is enough, whichever block of the load it belongs to, since the reached set
    // already merges all blocks of the source.
    for (DEV_GLOBAL_ID re : port_res(load, DYGR_BLK_PORT_INFO::INPUT_PORT, iport, ibit))
        if (reached.count(re) != 0) return true;
    return false;
}

std::set<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>>
HOST_DIE_REACH::reached_inputs(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit) {
    std::set<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>> inputs;
    const std::set<DEV_GLOBAL_ID>& reached = reached_from(source, oport, obit);
    if (m_place == nullptr) return inputs;
    // Goes over the input bits of every kind of element and keeps those in the reached set. The
    // same bit on several blocks gives one entry, because the key names no block.
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        each_port_bit(m_place, element, DYGR_BLK_PORT_INFO::INPUT_PORT,
                      [&](uint32_t port, uint16_t bit, DEV_GLOBAL_ID re) {
                          if (reached.count(re) != 0) inputs.emplace(element, port, bit);
                      });
    }
    return inputs;
}

int HOST_DIE_REACH::most_reached_by_one(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit, DEV_ELEMENT_ENUM load,
                                        uint32_t iport, uint16_t ibit) {
    // One lookup either finds the earlier answer or enters 0, so a pair that reaches nothing is
    // remembered as well and not walked again.
    const auto [known, fresh] = m_most.try_emplace({source, oport, obit, load, iport, ibit}, 0);
    if (!fresh) return known->second;
    const std::vector<DEV_GLOBAL_ID> loads = port_res(load, DYGR_BLK_PORT_INFO::INPUT_PORT, iport, ibit);
    int& most = known->second;
    // Each source block is walked by itself, as a union over blocks would add up their loads: if
    // one block reaches two loads and another reaches a third, the answer is 2, not 3.
    for (DEV_GLOBAL_ID from : port_res(source, DYGR_BLK_PORT_INFO::OUTPUT_PORT, oport, obit)) {
        const std::set<DEV_GLOBAL_ID> reached = reached_over_transceiver_routing(from);
        const auto count =
            std::count_if(loads.begin(), loads.end(), [&](DEV_GLOBAL_ID re) { return reached.count(re); });
        most = std::max(most, static_cast<int>(count));
    }
    return most;
}

std::vector<DEV_GLOBAL_ID> HOST_DIE_REACH::port_res(DEV_ELEMENT_ENUM element, int direction, uint32_t port,
                                                    uint16_t bit) const {
    std::vector<DEV_GLOBAL_ID> res;
    each_port_bit(m_place, element, direction, [&](uint32_t each_port, uint16_t each_bit, DEV_GLOBAL_ID re) {
        if (each_port == port && each_bit == bit) res.push_back(re);
    });
    return res;
}

const std::set<DEV_GLOBAL_ID>& HOST_DIE_REACH::reached_from(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit) {
    const auto key = std::make_tuple(source, oport, obit);
    const auto known = m_reached.find(key);
    if (known != m_reached.end()) return known->second;
    // References to a map's elements survive later insertions, so the set returned stays valid
    // while other bits are queried. The entry is made before the walk, so a bit without routing
    // elements is kept as an empty set.
    std::set<DEV_GLOBAL_ID>& reached = m_reached[key];
    std::deque<DEV_GLOBAL_ID> queue;
    for (DEV_GLOBAL_ID re : port_res(source, DYGR_BLK_PORT_INFO::OUTPUT_PORT, oport, obit))
        if (reached.insert(re).second) queue.push_back(re);
    while (!queue.empty() && m_route != nullptr) {
        const DYGR_ROUTE_ELEMENT* element = m_route->get_route_element(queue.front());
        queue.pop_front();
        if (element == nullptr) continue;
        for (uint32_t k = 0; k < element->get_fanout_size(); ++k) {
            const DEV_GLOBAL_ID next = element->get_fanout(k);
            // Only an element new to the set is queued, so each is expanded once and a loop in the
            // routing cannot keep the walk going.
            if (reached.insert(next).second) queue.push_back(next);
        }
    }
    return reached;
}

std::set<DEV_GLOBAL_ID> HOST_DIE_REACH::reached_over_transceiver_routing(DEV_GLOBAL_ID from) const {
    // The generated parts' transceiver routing: output-port, routing and clock REs, and a ZE PLL's lines into
    // its quads; any other RE (an input port's, the core fabric's) ends a path.
    const auto passes_on = [this](DEV_GLOBAL_ID re) {
        const DEV_ELEMENT_DESC* desc = m_die != nullptr ? m_die->get_element_desc(re) : nullptr;
        if (desc == nullptr) return false;
        const DEV_ELEMENT_ENUM element = desc->get_element_enum();
        return element == synth::HSSI_OPORT_RE || element == synth::HSSI_ROUTE_RE || element == synth::HSSI_CLOCK_RE ||
               element == synth_xcvr::ZE_PLL_PATH_RE;
    };
    std::set<DEV_GLOBAL_ID> reached = {from};
    std::deque<DEV_GLOBAL_ID> queue = {from};
    while (!queue.empty() && m_route != nullptr) {
        const DEV_GLOBAL_ID re = queue.front();
        queue.pop_front();
        // An element that does not pass on is in the set already but is not expanded. A load's
        // input-port element is thus found at the end of its path, and nothing behind it is
        // reached through it.
        const DYGR_ROUTE_ELEMENT* element = passes_on(re) ? m_route->get_route_element(re) : nullptr;
        if (element == nullptr) continue;
        for (uint32_t k = 0; k < element->get_fanout_size(); ++k) {
            const DEV_GLOBAL_ID next = element->get_fanout(k);
            if (reached.insert(next).second) queue.push_back(next);
        }
    }
    return reached;
}
