/*
 * Builds block types from the outside, through one accessor struct that the block type,
 * implementation and port classes befriend. An implementation is created inside its block type,
 * then receives ports, each taking the next run of bit slots. Freezing it ends the adding of
 * ports, while sub-blocks and the settings of existing ports can still change.
 */
#include "platform/dygr/dygr_blk_type_info_testing.h"

#include <stdexcept>

struct DYGR_BLK_TYPE_INFO_TESTING {
    // block type
    static auto& blc_re_types(DYGR_BLK_TYPE_INFO& info) { return info.m_blc_re_types; }
    // Returning auto& hands out the member itself, so callers modify the object in place.
    static auto& implementations(DYGR_BLK_TYPE_INFO& info) { return info.m_implementations; }
    static auto& implementations(const DYGR_BLK_TYPE_INFO& info) { return info.m_implementations; }
    static auto& implementation_list(DYGR_BLK_TYPE_INFO& info) { return info.m_implementation_list; }
    static const DYGR_PLACE_INFO* place_info(const DYGR_BLK_TYPE_INFO& info) { return info.m_place_info; }
    // physical implementation
    static auto& ports(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation) { return implementation.m_ports; }
    static auto& subblocks(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation) { return implementation.m_subblocks; }
    static auto& bit_slot_count(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation) {
        return implementation.m_bit_slot_count;
    }
    static auto& frozen(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation) { return implementation.m_frozen; }
    // port
    static auto& route_types(DYGR_BLK_PORT_INFO& port) { return port.m_route_types; }
    static auto& matches_wysiwyg(DYGR_BLK_PORT_INFO& port) { return port.m_matches_wysiwyg; }
};

namespace {
using ACCESS = DYGR_BLK_TYPE_INFO_TESTING;
}

void dygr_blk_type_info_add_blc_re_type(DYGR_BLK_TYPE_INFO& info, DEV_ELEMENT_ENUM re_element) {
    ACCESS::blc_re_types(info).push_back(re_element);
}

DYGR_BLK_PHYSICAL_IMPLEMENTATION& dygr_blk_type_info_add_physical_implementation(DYGR_BLK_TYPE_INFO& info) {
    auto& implementations = ACCESS::implementations(info);
    // The implementation lives on the heap, so the returned reference and the pointers its ports
    // keep stay valid when this vector grows.
    implementations.push_back(std::make_unique<DYGR_BLK_PHYSICAL_IMPLEMENTATION>(&info, ACCESS::place_info(info)));
    // The readers' list holds plain pointers in the same order and must grow together with the
    // owning vector.
    ACCESS::implementation_list(info).push_back(implementations.back().get());
    return *implementations.back();
}

// A const block type still yields a mutable implementation, because constness does not pass
// through unique_ptr.
DYGR_BLK_PHYSICAL_IMPLEMENTATION* dygr_blk_type_info_get_mutable_implementation(const DYGR_BLK_TYPE_INFO& info,
                                                                                size_t index) {
    const auto& implementations = ACCESS::implementations(info);
    return index < implementations.size() ? implementations[index].get() : nullptr;
}

DYGR_BLK_PORT_INFO& dygr_blk_physical_implementation_add_port(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation,
                                                              int type, uint32_t port_type_index, int bus_width,
                                                              DEV_ELEMENT_ENUM re_element, int route_type) {
    // The slot count sizes each block's RE table, so a port added after blocks exist would have
    // slots beyond their tables.
    if (ACCESS::frozen(implementation))
        throw std::logic_error("port added to an implementation that blocks already use");
    if (bus_width <= 0) throw std::invalid_argument("port without bits");
    auto& ports = ACCESS::ports(implementation);
    uint32_t& bit_slot_count = ACCESS::bit_slot_count(implementation);
    // The count before the addition becomes the port's first slot: widths 4 and then 8 give first
    // slots 0 and 4, and a count of 12.
    ports.emplace_back(&implementation, type, port_type_index, bus_width, re_element, route_type, bit_slot_count);
    bit_slot_count += static_cast<uint32_t>(bus_width);
    return ports.back();
}

// Only the pointer is stored, so the sub-block's implementation must outlive this one's use of it.
void dygr_blk_physical_implementation_add_subblock(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation,
                                                   DEV_ELEMENT_ENUM element,
                                                   const DYGR_BLK_PHYSICAL_IMPLEMENTATION* subblock_implementation) {
    ACCESS::subblocks(implementation).emplace_back(element, subblock_implementation);
}

// Freezing is one-way here, and repeating it changes nothing.
void dygr_blk_physical_implementation_freeze(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation) {
    ACCESS::frozen(implementation) = true;
}

// Writing outside the bus throws, whereas reading there gives 0; route_type must fit in eight bits
// to be read back unchanged.
DYGR_BLK_PORT_INFO& dygr_blk_port_info_set_route_type(DYGR_BLK_PORT_INFO& port, int bit, int route_type) {
    if (bit < 0 || bit >= port.get_bus_width()) throw std::out_of_range("route type of a bit outside the bus");
    ACCESS::route_types(port)[static_cast<size_t>(bit)] = static_cast<uint8_t>(route_type);
    return port;
}

// Ports start out matching, so a call is needed only to clear the flag or set it again.
DYGR_BLK_PORT_INFO& dygr_blk_port_info_set_matches_wysiwyg_port(DYGR_BLK_PORT_INFO& port, bool matches) {
    ACCESS::matches_wysiwyg(port) = matches;
    return port;
}
