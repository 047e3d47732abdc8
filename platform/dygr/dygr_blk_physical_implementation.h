// One physical implementation of a block type: its ports and its sub-blocks. Built through
// dygr_blk_type_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_blk_subblock_info.h"

#include <deque>
#include <vector>

class DYGR_BLK_TYPE_INFO;
class DYGR_PLACE_INFO;

class DYGR_BLK_PHYSICAL_IMPLEMENTATION {
public:
    DYGR_BLK_PHYSICAL_IMPLEMENTATION(const DYGR_BLK_TYPE_INFO* block_type, const DYGR_PLACE_INFO* place_info)
        : m_block_type(block_type), m_place_info(place_info) {}
    DYGR_BLK_PHYSICAL_IMPLEMENTATION(const DYGR_BLK_PHYSICAL_IMPLEMENTATION&) = delete;
    DYGR_BLK_PHYSICAL_IMPLEMENTATION& operator=(const DYGR_BLK_PHYSICAL_IMPLEMENTATION&) = delete;

    const std::deque<DYGR_BLK_PORT_INFO>& iter_port_info() const { return m_ports; }
    // The ports whose bits are carried by REs (a non-zero RE element), in port order.
    std::vector<const DYGR_BLK_PORT_INFO*> get_port_infos_with_valid_gids_range() const;
    const std::vector<DYGR_BLK_SUBBLOCK_INFO>& iter_subblock_info() const { return m_subblocks; }
    const DYGR_BLK_TYPE_INFO* get_block_type_info() const { return m_block_type; }
    const DYGR_PLACE_INFO* get_place_info() const { return m_place_info; }
    // Bits over all ports: the size of each block's RE table.
    uint32_t get_bit_slot_count() const { return m_bit_slot_count; }

private:
    friend struct DYGR_BLK_TYPE_INFO_TESTING;
    const DYGR_BLK_TYPE_INFO* m_block_type;
    const DYGR_PLACE_INFO* m_place_info;
    std::deque<DYGR_BLK_PORT_INFO> m_ports;  // stable addresses
    std::vector<DYGR_BLK_SUBBLOCK_INFO> m_subblocks;
    uint32_t m_bit_slot_count = 0;
    bool m_frozen = false;
};
