// One port of a block's physical implementation: its direction, port type, bus width,
// per-bit route type and the element type of the REs that carry its bits. Which RE
// carries a bit is a property of each placement block (get_valid_gid_range).
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <utility>
#include <vector>

class DYGR_BLK_PHYSICAL_IMPLEMENTATION;
class DYGR_ROUTE_INFO;

class DYGR_BLK_PORT_INFO {
public:
    static constexpr int OUTPUT_PORT = 1;
    static constexpr int INPUT_PORT = 2;

    DYGR_BLK_PORT_INFO(const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int type, uint32_t port_type_index,
                       int bus_width, DEV_ELEMENT_ENUM element, int route_type, uint32_t first_bit_slot);

    // 1 output, 2 input.
    int get_type() const { return m_type; }
    // The DB_OUTPUT_PORT_TYPE or DB_INPUT_PORT_TYPE value, by direction.
    uint32_t get_port_type_index() const { return m_port_type_index; }
    int get_bus_width() const { return m_bus_width; }
    // The element type of the REs carrying the bits; 0 when the port has none.
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    // Route type of one bit; 0 outside the bus.
    int get_route_type(int bit) const;
    bool matches_wysiwyg_port() const { return m_matches_wysiwyg; }
    // The (RE gid, bit index) pairs of the bits of this port on `block_gid` that have an RE
    // known to the route information, in bit order.
    std::vector<std::pair<DEV_GLOBAL_ID, int>> get_valid_gid_range(DEV_GLOBAL_ID block_gid,
                                                                   const DYGR_ROUTE_INFO* route_info) const;

    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* get_physical_implementation() const { return m_implementation; }
    // Position of bit 0 among the implementation's port bits (the per-block RE table).
    uint32_t get_first_bit_slot() const { return m_first_bit_slot; }

private:
    friend struct DYGR_BLK_TYPE_INFO_TESTING;  // its builders (dygr_blk_type_info_testing.h)
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* m_implementation;
    int m_type;
    uint32_t m_port_type_index;
    int m_bus_width;
    DEV_ELEMENT_ENUM m_element;
    std::vector<uint8_t> m_route_types;
    uint32_t m_first_bit_slot;
    bool m_matches_wysiwyg = true;
};
