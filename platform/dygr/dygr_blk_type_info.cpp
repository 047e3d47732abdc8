#include "platform/dygr/dygr_blk_type_info.h"

#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_info.h"

#include <stdexcept>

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

DYGR_BLK_PORT_INFO& DYGR_BLK_PORT_INFO::set_route_type(int bit, int route_type) {
    if (bit < 0 || bit >= m_bus_width) throw std::out_of_range("route type of a bit outside the bus");
    m_route_types[static_cast<size_t>(bit)] = static_cast<uint8_t>(route_type);
    return *this;
}

std::vector<std::pair<DEV_GLOBAL_ID, int>>
DYGR_BLK_PORT_INFO::get_valid_gid_range(DEV_GLOBAL_ID block_gid, const DYGR_ROUTE_INFO* route_info) const {
    std::vector<std::pair<DEV_GLOBAL_ID, int>> result;
    const DYGR_PLACE_INFO* place_info = m_implementation->get_place_info();
    for (int bit = 0; bit < m_bus_width; ++bit) {
        const DEV_GLOBAL_ID re_gid = place_info->get_port_re_gid(block_gid, m_first_bit_slot + bit);
        if (re_gid == DEV_ILLEGAL_GLOBAL_ID) continue;
        if (route_info != nullptr && !route_info->has_route_element(re_gid)) continue;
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

DYGR_BLK_PORT_INFO& DYGR_BLK_PHYSICAL_IMPLEMENTATION::add_port(int type, uint32_t port_type_index, int bus_width,
                                                               DEV_ELEMENT_ENUM re_element, int route_type) {
    if (m_frozen) throw std::logic_error("port added to an implementation that blocks already use");
    if (bus_width <= 0) throw std::invalid_argument("port without bits");
    m_ports.emplace_back(this, type, port_type_index, bus_width, re_element, route_type, m_bit_slot_count);
    m_bit_slot_count += static_cast<uint32_t>(bus_width);
    return m_ports.back();
}

void DYGR_BLK_PHYSICAL_IMPLEMENTATION::add_subblock(DEV_ELEMENT_ENUM element,
                                                    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation) {
    m_subblocks.emplace_back(element, implementation);
}

DYGR_BLK_PHYSICAL_IMPLEMENTATION& DYGR_BLK_TYPE_INFO::add_physical_implementation() {
    m_implementations.push_back(std::make_unique<DYGR_BLK_PHYSICAL_IMPLEMENTATION>(this, m_place_info));
    m_implementation_list.push_back(m_implementations.back().get());
    return *m_implementations.back();
}
