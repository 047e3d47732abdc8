// Builder of synthetic devices: a DEV_DEVICE with basic information, a die and its device
// graph, filled through a few readable calls and made the current device.
//
//   SYNTH_DEVICE dev;
//   dev.define_re_element(synth::HSSI_ROUTE_RE, synth::RE_TYPE_PERIPH_A);
//   auto a = dev.add_re(synth::HSSI_ROUTE_RE), b = dev.add_re(synth::HSSI_ROUTE_RE);
//   dev.connect(a, b).make_current();
//
// Block types declare their ports; placing a block creates one RE per bit of every port
// that has an RE element, owned by the block (its BLC placement block).
#pragma once

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enums.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

class DEV_BASIC_INFO;
class DEV_DIE_INFO;
class DEV_ELEMENT_DESC;
class DYGR_BLK_PHYSICAL_IMPLEMENTATION;
class DYGR_BLK_TYPE_INFO;
class DYGR_PLACE_INFO;
class DYGR_ROUTE_INFO;
class SYNTH_DEVICE;

// The part, family and device numbers a synthetic device answers with, and its grid.
struct SYNTH_PART {
    int part = 1;
    int family = 52;
    int device = 1;
    int columns = 16;
    int rows = 16;
};

// A block type under construction (its first physical implementation).
class SYNTH_BLOCK_TYPE {
public:
    SYNTH_BLOCK_TYPE(SYNTH_DEVICE* device, DYGR_BLK_TYPE_INFO* info, DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation)
        : m_device(device), m_info(info), m_implementation(implementation) {}

    SYNTH_BLOCK_TYPE& blc_re_type(DEV_ELEMENT_ENUM re_element);
    // A port of `width` bits whose bits are carried by REs of `re_element` (0: no REs).
    SYNTH_BLOCK_TYPE& output(uint32_t port_type, int width, DEV_ELEMENT_ENUM re_element, int route_type = 4);
    SYNTH_BLOCK_TYPE& input(uint32_t port_type, int width, DEV_ELEMENT_ENUM re_element, int route_type = 4);
    // A one-bit port whose RE each block gets only from SYNTH_DEVICE::add_late_port_res: a port added to a
    // type whose blocks already have ids, without renumbering what the generator made after them.
    SYNTH_BLOCK_TYPE& late_output(uint32_t port_type, DEV_ELEMENT_ENUM re_element);
    SYNTH_BLOCK_TYPE& late_input(uint32_t port_type, DEV_ELEMENT_ENUM re_element);
    // A sub-block using the first implementation of the element's block type.
    SYNTH_BLOCK_TYPE& subblock(DEV_ELEMENT_ENUM element);

    DYGR_BLK_TYPE_INFO& info() const { return *m_info; }
    DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation() const { return *m_implementation; }

private:
    SYNTH_DEVICE* m_device;
    DYGR_BLK_TYPE_INFO* m_info;
    DYGR_BLK_PHYSICAL_IMPLEMENTATION* m_implementation;
};

class SYNTH_DEVICE {
public:
    explicit SYNTH_DEVICE(const SYNTH_PART& part = {});
    // Stops being the current device.
    ~SYNTH_DEVICE();
    SYNTH_DEVICE(const SYNTH_DEVICE&) = delete;
    SYNTH_DEVICE& operator=(const SYNTH_DEVICE&) = delete;

    SYNTH_DEVICE& make_current();

    DEV_DEVICE& device() { return m_device; }
    const DEV_DEVICE& device() const { return m_device; }
    DEV_BASIC_INFO& basic_info() const;
    DEV_DIE_INFO& die_info() const;
    DYGR_PLACE_INFO& place_info() const;
    DYGR_ROUTE_INFO& route_info() const;

    // --- element types ---
    // A routing-element type (boolean datum 1) with its RE type (integer datum 20) when given.
    DEV_ELEMENT_DESC& define_re_element(DEV_ELEMENT_ENUM element, std::optional<int> re_type = std::nullopt);
    DEV_ELEMENT_DESC& define_block_element(DEV_ELEMENT_ENUM element, bool hierarchical = false);
    // The block element and its block type with one physical implementation.
    SYNTH_BLOCK_TYPE define_block_type(DEV_ELEMENT_ENUM element, bool hierarchical = false);
    // A gid of an element that has no description in the basic information.
    DEV_GLOBAL_ID add_undescribed_re(DEV_ELEMENT_ENUM element, int x = 0, int y = 0);

    // --- routing elements ---
    // A new RE; its element is defined as a routing-element type when it is not yet known.
    DEV_GLOBAL_ID add_re(DEV_ELEMENT_ENUM element, int x = 0, int y = 0,
                         DEV_GLOBAL_ID blc_block = DEV_ILLEGAL_GLOBAL_ID);
    SYNTH_DEVICE& connect(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to);
    // from -> to when both exist: a port that a part's variant lacks has no RE, and no route either.
    SYNTH_DEVICE& connect_if_present(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to);
    // from -> each of `to`, in order.
    SYNTH_DEVICE& connect(DEV_GLOBAL_ID from, std::initializer_list<DEV_GLOBAL_ID> to);
    // gids[0] -> gids[1] -> ... -> gids[n-1].
    SYNTH_DEVICE& chain(std::initializer_list<DEV_GLOBAL_ID> gids);
    SYNTH_DEVICE& chain(const std::vector<DEV_GLOBAL_ID>& gids);

    // --- placement blocks ---
    // A block of a defined block type (or a bare block of any element), with the REs of its ports.
    DEV_GLOBAL_ID add_block(DEV_ELEMENT_ENUM element, int x, int y, int z = 0,
                            DEV_GLOBAL_ID parent = DEV_ILLEGAL_GLOBAL_ID);
    // The RE of one bit of a block's port; DEV_ILLEGAL_GLOBAL_ID when there is none.
    DEV_GLOBAL_ID oport_re(DEV_GLOBAL_ID block, uint32_t port_type, int bit = 0) const;
    DEV_GLOBAL_ID iport_re(DEV_GLOBAL_ID block, uint32_t port_type, int bit = 0) const;
    // Capacity hints for generators.
    void reserve(uint32_t gid_count, uint64_t fanout_count);

    // --- ports added to a grown generator ---
    // The REs of a late port (SYNTH_BLOCK_TYPE::late_output) are made by add_late_port_res rather than
    // with the block, so that a port given to a block type that a generator already places leaves the ids
    // of every block and RE before it as they were. Each block's late REs are made once, by either call.
    // One block's late REs.
    void add_late_port_res(DEV_GLOBAL_ID block);
    // The late REs of every block placed since the last call, block by block in placement order.
    void add_late_port_res();

private:
    DEV_GLOBAL_ID port_re(DEV_GLOBAL_ID block, int direction, uint32_t port_type, int bit) const;
    bool is_late_port(DEV_ELEMENT_ENUM element, int direction, uint32_t port_type) const;

    friend class SYNTH_BLOCK_TYPE;
    // Element, direction and port type of each late port.
    std::set<std::tuple<DEV_ELEMENT_ENUM, int, uint32_t>> m_late_ports;

    SYNTH_PART m_part;
    DEV_DEVICE m_device;
    // Blocks placed with late ports whose REs are not made yet.
    std::vector<DEV_GLOBAL_ID> m_late_blocks;
};
