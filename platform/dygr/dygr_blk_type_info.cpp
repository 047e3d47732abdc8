/*
 * Resolves which REs carry the bits of a block's port. A port holds only slot positions shared by
 * the blocks of its implementation; the gids come from the place information, asked for one block
 * and slot at a time, and the route information can then filter them.
 */
#include "platform/dygr/dygr_blk_type_info.h"

#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_info.h"

// All bits start with the same route type, kept in eight bits each; bus_width must not be
// negative, as it sizes the vector.
DYGR_BLK_PORT_INFO::DYGR_BLK_PORT_INFO(const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int type,
                                       uint32_t port_type_index, int bus_width, DEV_ELEMENT_ENUM element,
                                       int route_type, uint32_t first_bit_slot)
    : m_implementation(implementation), m_type(type), m_port_type_index(port_type_index), m_bus_width(bus_width),
      m_element(element), m_route_types(static_cast<size_t>(bus_width), static_cast<uint8_t>(route_type)),
      m_first_bit_slot(first_bit_slot) {}

int DYGR_BLK_PORT_INFO::get_route_type(int bit) const {
    if (bit < 0 || bit >= m_bus_width) return 0;
    return m_route_types[static_cast<size_t>(bit)];
}

std::vector<std::pair<DEV_GLOBAL_ID, int>>
DYGR_BLK_PORT_INFO::get_valid_gid_range(DEV_GLOBAL_ID block_gid, const DYGR_ROUTE_INFO* route_info) const {
    std::vector<std::pair<DEV_GLOBAL_ID, int>> result;
    const DYGR_PLACE_INFO* place_info = m_implementation->get_place_info();
    for (int bit = 0; bit < m_bus_width; ++bit) {
        // With a first slot of 8, bit 2 reads slot 10 of the block.
        const DEV_GLOBAL_ID re_gid = place_info->get_port_re_gid(block_gid, m_first_bit_slot + bit);
        if (re_gid == DEV_ILLEGAL_GLOBAL_ID) continue;
        // A null route_info turns this filter off.
        if (route_info != nullptr && !route_info->has_route_element(re_gid)) continue;
        // Skipped bits leave no entry, so the index in the result can differ from the bit number
        // stored in the pair.
        result.emplace_back(re_gid, bit);
    }
    return result;
}

std::vector<const DYGR_BLK_PORT_INFO*> DYGR_BLK_PHYSICAL_IMPLEMENTATION::get_port_infos_with_valid_gids_range() const {
    std::vector<const DYGR_BLK_PORT_INFO*> result;
    for (const DYGR_BLK_PORT_INFO& port : m_ports)
        if (port.get_element_enum() != 0) result.push_back(&port);
    return result;
}
