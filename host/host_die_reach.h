// What the output bits of a kind of block reach on the die, by the die's own wiring (the routing of the
// part, without the placer's crossbars): whether a load's input bit is reached at all, and how many
// loads of a kind one block reaches over the transceiver routing alone (its dedicated lines, never
// through the core fabric).
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

class DEV_DEVICE;
class DYGR_PLACE_INFO;
class DYGR_ROUTE_INFO;
class DEV_DIE_INFO;

class HOST_DIE_REACH {
public:
    explicit HOST_DIE_REACH(const DEV_DEVICE& device);

    // Whether an output bit of some block of `source` reaches the input bit of some block of `load`.
    bool reaches(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit, DEV_ELEMENT_ENUM load, uint32_t iport,
                 uint16_t ibit);
    // The input bits of blocks that some block of `source` reaches from its output bit, as (element, port
    // type, bit), each once, ascending.
    std::set<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>> reached_inputs(DEV_ELEMENT_ENUM source, uint32_t oport,
                                                                              uint16_t obit);
    // The most blocks of `load` whose input bit one block of `source` reaches from its output bit over the
    // transceiver routing; 0 when none does. Walked once for each such pair of port bits: the atoms of a
    // design repeat them.
    int most_reached_by_one(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit, DEV_ELEMENT_ENUM load,
                            uint32_t iport, uint16_t ibit);

private:
    // The RE of the port bit on every block of the element.
    std::vector<DEV_GLOBAL_ID> port_res(DEV_ELEMENT_ENUM element, int direction, uint32_t port, uint16_t bit) const;
    const std::set<DEV_GLOBAL_ID>& reached_from(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit);
    // The REs one RE reaches over the transceiver's routing and clock REs.
    std::set<DEV_GLOBAL_ID> reached_over_transceiver_routing(DEV_GLOBAL_ID from) const;

    const DEV_DIE_INFO* m_die = nullptr;
    const DYGR_PLACE_INFO* m_place = nullptr;
    const DYGR_ROUTE_INFO* m_route = nullptr;
    std::map<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>, std::set<DEV_GLOBAL_ID>> m_reached;
    std::map<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t, DEV_ELEMENT_ENUM, uint32_t, uint16_t>, int> m_most;
};
