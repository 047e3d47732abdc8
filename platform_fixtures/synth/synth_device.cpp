/*
 * Builds a device in memory through calls that fill the basic, die, place and route information
 * reached from m_device. define_block_type returns a builder whose calls add ports to one
 * implementation, and add_block later walks those ports to make an RE per bit, so ports have to be
 * declared before blocks are placed. Blocks and REs draw their ids from the same die information,
 * which makes the order of calls decide the numbering. Late ports step out of that order: the
 * builder records them in m_late_ports, add_block only queues the block, and add_late_port_res
 * makes the REs afterwards.
 */
#include "platform_fixtures/synth/synth_device.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_basic_info_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_element_desc_testing.h"
#include "platform/dygr/dygr_blk_type_info_testing.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/dygr/dygr_route_info_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// --- SYNTH_BLOCK_TYPE ---------------------------------------------------------------------

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::blc_re_type(DEV_ELEMENT_ENUM re_element) {
    // Element 0 means no RE and is never defined. An element that already has a description is
    // left alone, so an RE type given by an earlier define_re_element call survives; one first met
    // here is defined without an RE type.
    if (re_element != 0 && m_device->basic_info().get_element_by_enum(re_element) == nullptr)
        m_device->define_re_element(re_element);
    dygr_blk_type_info_add_blc_re_type(*m_info, re_element);
    return *this;
}

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::output(uint32_t port_type, int width, DEV_ELEMENT_ENUM re_element, int route_type) {
    if (re_element != 0 && m_device->basic_info().get_element_by_enum(re_element) == nullptr)
        m_device->define_re_element(re_element);
    dygr_blk_physical_implementation_add_port(*m_implementation, DYGR_BLK_PORT_INFO::OUTPUT_PORT, port_type, width,
                                              re_element, route_type);
    return *this;
}

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::input(uint32_t port_type, int width, DEV_ELEMENT_ENUM re_element, int route_type) {
    if (re_element != 0 && m_device->basic_info().get_element_by_enum(re_element) == nullptr)
        m_device->define_re_element(re_element);
    dygr_blk_physical_implementation_add_port(*m_implementation, DYGR_BLK_PORT_INFO::INPUT_PORT, port_type, width,
                                              re_element, route_type);
    return *this;
}

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::late_output(uint32_t port_type, DEV_ELEMENT_ENUM re_element) {
    // The key holds the element, not a block, so the port is late for each block of this type.
    // Direction is part of the key too: port type 3 can be late as an output and ordinary as an
    // input.
    m_device->m_late_ports.emplace(m_info->get_element_enum(), DYGR_BLK_PORT_INFO::OUTPUT_PORT, port_type);
    return output(port_type, 1, re_element);
}

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::late_input(uint32_t port_type, DEV_ELEMENT_ENUM re_element) {
    m_device->m_late_ports.emplace(m_info->get_element_enum(), DYGR_BLK_PORT_INFO::INPUT_PORT, port_type);
    return input(port_type, 1, re_element);
}

SYNTH_BLOCK_TYPE& SYNTH_BLOCK_TYPE::subblock(DEV_ELEMENT_ENUM element) {
    // The sub-block's own type has to be defined first. The empty-list test also keeps front()
    // below from being called on an empty list.
    const DYGR_BLK_TYPE_INFO* type = m_device->place_info().get_block_type_info(element);
    if (type == nullptr || type->get_physical_implementation_list().empty())
        throw std::invalid_argument("sub-block element " + std::to_string(element) + " has no block type");
    dygr_blk_physical_implementation_add_subblock(*m_implementation, element,
                                                  type->get_physical_implementation_list().front());
    return *this;
}

// --- SYNTH_DEVICE -------------------------------------------------------------------------

SYNTH_DEVICE::SYNTH_DEVICE(const SYNTH_PART& part) : m_part(part) {
    // The order matters: the die information is constructed from the basic information already
    // held by m_device, and place_info() reaches the grid through the die information.
    dev_device_set_basic_info(m_device, std::make_unique<DEV_BASIC_INFO>(static_cast<DEV_PART_ENUM>(part.part),
                                                                         static_cast<DEV_FAMILY_ENUM>(part.family),
                                                                         static_cast<DEV_DEVICE_ENUM>(part.device)));
    dev_device_set_die_info(m_device, std::make_unique<DEV_DIE_INFO>(m_device.get_basic_info()));
    dygr_place_info_set_grid(place_info(), part.columns, part.rows);
}

SYNTH_DEVICE::~SYNTH_DEVICE() {
    // The pointer is cleared only if it still refers to this device, so destroying an older device
    // does not unset a newer one that was made current since.
    if (DMGR_UTILITY::get_current_device() == &m_device) dmgr_utility_set_current_device(nullptr);
}

SYNTH_DEVICE& SYNTH_DEVICE::make_current() {
    dmgr_utility_set_current_device(&m_device);
    return *this;
}

// These accessors dereference without a check, relying on the constructor having set both parts.
// They are const yet return mutable references, so a const SYNTH_DEVICE still gives write access
// to its data.
DEV_BASIC_INFO& SYNTH_DEVICE::basic_info() const { return *m_device.get_basic_info(); }
DEV_DIE_INFO& SYNTH_DEVICE::die_info() const { return *m_device.get_die_info(); }
DYGR_PLACE_INFO& SYNTH_DEVICE::place_info() const { return *die_info().get_dygr_die_info()->get_place_info(); }
DYGR_ROUTE_INFO& SYNTH_DEVICE::route_info() const { return *die_info().get_dygr_die_info()->get_route_info(); }

DEV_ELEMENT_DESC& SYNTH_DEVICE::define_re_element(DEV_ELEMENT_ENUM element, std::optional<int> re_type) {
    DEV_ELEMENT_DESC& desc = dev_basic_info_add_element(basic_info(), element);
    dev_element_desc_set_bool_data(desc, synth::BOOL_DATUM_RE_TYPE, true);
    // Without an re_type the integer datum is not written at all, rather than set to a default.
    if (re_type) dev_element_desc_set_int_data(desc, synth::INT_DATUM_RE_TYPE, *re_type);
    return desc;
}

DEV_ELEMENT_DESC& SYNTH_DEVICE::define_block_element(DEV_ELEMENT_ENUM element, bool hierarchical) {
    DEV_ELEMENT_DESC& desc = dev_basic_info_add_element(basic_info(), element);
    dev_element_desc_set_bool_data(desc, synth::BOOL_DATUM_RE_TYPE, false);
    if (hierarchical) dev_element_desc_set_bool_data(desc, synth::BOOL_DATUM_HIERARCHICAL, true);
    return desc;
}

SYNTH_BLOCK_TYPE SYNTH_DEVICE::define_block_type(DEV_ELEMENT_ENUM element, bool hierarchical) {
    define_block_element(element, hierarchical);
    DYGR_BLK_TYPE_INFO& info = dygr_place_info_add_block_type(place_info(), element);
    DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation = dygr_blk_type_info_get_mutable_implementation(info, 0);
    // An implementation is added only when index 0 has none. The builder thus writes to the first
    // implementation, the one add_block and subblock use.
    if (implementation == nullptr) implementation = &dygr_blk_type_info_add_physical_implementation(info);
    return SYNTH_BLOCK_TYPE(this, &info, implementation);
}

// Leaves out the definition step of add_re. The element therefore stays undescribed only if no
// other call has defined it.
DEV_GLOBAL_ID SYNTH_DEVICE::add_undescribed_re(DEV_ELEMENT_ENUM element, int x, int y) {
    const DEV_GLOBAL_ID gid = dev_die_info_add_global_id(die_info(), element);
    dygr_route_info_add_route_element(route_info(), gid, x, y);
    return gid;
}

DEV_GLOBAL_ID SYNTH_DEVICE::add_re(DEV_ELEMENT_ENUM element, int x, int y, DEV_GLOBAL_ID blc_block) {
    if (basic_info().get_element_by_enum(element) == nullptr) define_re_element(element);
    const DEV_GLOBAL_ID gid = dev_die_info_add_global_id(die_info(), element);
    dygr_route_info_add_route_element(route_info(), gid, x, y, blc_block);
    return gid;
}

// Adds one direction only; a link both ways takes a second call with the arguments swapped.
SYNTH_DEVICE& SYNTH_DEVICE::connect(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) {
    dygr_route_info_add_fanout(route_info(), from, to);
    return *this;
}

SYNTH_DEVICE& SYNTH_DEVICE::connect_if_present(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) {
    if (from != DEV_ILLEGAL_GLOBAL_ID && to != DEV_ILLEGAL_GLOBAL_ID) connect(from, to);
    return *this;
}

SYNTH_DEVICE& SYNTH_DEVICE::connect(DEV_GLOBAL_ID from, std::initializer_list<DEV_GLOBAL_ID> to) {
    for (const DEV_GLOBAL_ID gid : to) connect(from, gid);
    return *this;
}

SYNTH_DEVICE& SYNTH_DEVICE::chain(std::initializer_list<DEV_GLOBAL_ID> gids) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // one again.
    return chain(std::vector<DEV_GLOBAL_ID>(gids));
}

SYNTH_DEVICE& SYNTH_DEVICE::chain(const std::vector<DEV_GLOBAL_ID>& gids) {
    // Starting at 1 makes an empty or one-element list a no-op. Three gids a, b, c give two
    // connections, a to b and b to c.
    for (size_t i = 1; i < gids.size(); ++i) connect(gids[i - 1], gids[i]);
    return *this;
}

DEV_GLOBAL_ID SYNTH_DEVICE::add_block(DEV_ELEMENT_ENUM element, int x, int y, int z, DEV_GLOBAL_ID parent) {
    // An element unknown until now gets a non-hierarchical description but no ports.
    if (basic_info().get_element_by_enum(element) == nullptr) define_block_element(element);
    const DYGR_BLK_TYPE_INFO* type = place_info().get_block_type_info(element);
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
        type != nullptr && !type->get_physical_implementation_list().empty()
            ? type->get_physical_implementation_list().front()
            : nullptr;
    // The block's id is drawn before those of its REs, which follow port by port and bit by bit. A
    // block with a 2-bit port and then a 1-bit port, both with RE elements and neither late, draws
    // four ids: block, bit 0, bit 1, second port.
    const DEV_GLOBAL_ID gid = dev_die_info_add_global_id(die_info(), element);
    dygr_place_info_add_place_block(place_info(), gid, element, implementation, x, y, z, parent);
    if (implementation == nullptr) return gid;
    for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
        if (port.get_element_enum() == 0) continue;
        if (is_late_port(element, port.get_type(), port.get_port_type_index())) {
            // Comparing with the last entry is enough to queue a block once, however many late
            // ports it has, because nothing else is appended during this loop.
            if (m_late_blocks.empty() || m_late_blocks.back() != gid) m_late_blocks.push_back(gid);
            continue;
        }
        // Bits fill consecutive slots: a port with first slot 5 and width 3 uses slots 5, 6 and 7.
        for (int bit = 0; bit < port.get_bus_width(); ++bit)
            dygr_place_info_set_port_re_gid(place_info(), gid, port.get_first_bit_slot() + bit,
                                            add_re(port.get_element_enum(), x, y, gid));
    }
    return gid;
}

void SYNTH_DEVICE::add_late_port_res() {
    std::vector<DEV_GLOBAL_ID> blocks;
    // Swapping empties the queue before any RE is made, so a second call with no new blocks does
    // nothing. A block already served by the one-block overload may still be listed here; that
    // overload skips ports that have their REs.
    blocks.swap(m_late_blocks);
    for (DEV_GLOBAL_ID block : blocks) add_late_port_res(block);
}

// Shared lookup behind oport_re and iport_re. The first port matching both direction and type
// settles the answer, and later ports are not searched.
DEV_GLOBAL_ID SYNTH_DEVICE::port_re(DEV_GLOBAL_ID block, int direction, uint32_t port_type, int bit) const {
    const DYGR_PLACE_BLOCK* place_block = place_info().get_place_block(block);
    if (place_block == nullptr || place_block->get_physical_implementation() == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    for (const DYGR_BLK_PORT_INFO& port : place_block->get_physical_implementation()->iter_port_info()) {
        if (port.get_type() != direction || port.get_port_type_index() != port_type) continue;
        // The range check keeps the lookup inside this port: with first slot 4 and width 2, bit 2
        // would otherwise read slot 6, which is not one of its slots.
        if (bit < 0 || bit >= port.get_bus_width()) return DEV_ILLEGAL_GLOBAL_ID;
        return place_info().get_port_re_gid(block, port.get_first_bit_slot() + bit);
    }
    return DEV_ILLEGAL_GLOBAL_ID;
}

bool SYNTH_DEVICE::is_late_port(DEV_ELEMENT_ENUM element, int direction, uint32_t port_type) const {
    return m_late_ports.count({element, direction, port_type}) != 0;
}

void SYNTH_DEVICE::add_late_port_res(DEV_GLOBAL_ID block) {
    const DYGR_PLACE_BLOCK* place_block = place_info().get_place_block(block);
    if (place_block == nullptr || place_block->get_physical_implementation() == nullptr) return;
    const DEV_ELEMENT_ENUM element = place_block->get_element_enum();
    for (const DYGR_BLK_PORT_INFO& port : place_block->get_physical_implementation()->iter_port_info()) {
        if (!is_late_port(element, port.get_type(), port.get_port_type_index())) continue;
        // The slot of bit 0 stands for the whole port. A gid there means the REs exist, so
        // repeated calls do not make them twice or replace ids already handed out.
        if (place_info().get_port_re_gid(block, port.get_first_bit_slot()) != DEV_ILLEGAL_GLOBAL_ID) continue;
        // Same position and owner as the REs made in add_block; only the ids come later.
        for (int bit = 0; bit < port.get_bus_width(); ++bit)
            dygr_place_info_set_port_re_gid(
                place_info(), block, port.get_first_bit_slot() + bit,
                add_re(port.get_element_enum(), place_block->get_x(), place_block->get_y(), block));
    }
}

DEV_GLOBAL_ID SYNTH_DEVICE::oport_re(DEV_GLOBAL_ID block, uint32_t port_type, int bit) const {
    return port_re(block, DYGR_BLK_PORT_INFO::OUTPUT_PORT, port_type, bit);
}

DEV_GLOBAL_ID SYNTH_DEVICE::iport_re(DEV_GLOBAL_ID block, uint32_t port_type, int bit) const {
    return port_re(block, DYGR_BLK_PORT_INFO::INPUT_PORT, port_type, bit);
}

void SYNTH_DEVICE::reserve(uint32_t gid_count, uint64_t fanout_count) {
    // gid_count covers blocks and REs together, so the place and route information get the same
    // figure.
    dev_die_info_reserve(die_info(), gid_count);
    dygr_place_info_reserve(place_info(), gid_count);
    dygr_route_info_reserve(route_info(), gid_count, fanout_count);
}
