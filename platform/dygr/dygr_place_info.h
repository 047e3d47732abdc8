// The placement view of a die: the grid, the block types with their implementations,
// the placement blocks (with the REs of their port bits) and the block hierarchy.
// Blocks are stored in one vector and found through a gid-indexed table. Built through
// dygr_place_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dygr/dygr_blk_interfaces_info.h"
#include "platform/dygr/dygr_blk_subblock_info.h"
#include "platform/dygr/dygr_blk_type_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/dygr/dygr_place_block.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DYGR_PLACE_INFO {
public:
    DYGR_PLACE_INFO();
    ~DYGR_PLACE_INFO();
    DYGR_PLACE_INFO(const DYGR_PLACE_INFO&) = delete;
    DYGR_PLACE_INFO& operator=(const DYGR_PLACE_INFO&) = delete;

    int get_column_count() const { return m_column_count; }
    int get_row_count() const { return m_row_count; }

    // The block type of an element; null when the element has none.
    const DYGR_BLK_TYPE_INFO* get_block_type_info(DEV_ELEMENT_ENUM element) const;
    // The placement-block gids of an element, in the order the blocks were placed.
    const std::vector<DEV_GLOBAL_ID>& get_place_block_gids(DEV_ELEMENT_ENUM element) const;
    int get_block_count(DEV_ELEMENT_ENUM element) const {
        return static_cast<int>(get_place_block_gids(element).size());
    }
    // The placement block of a gid; null when the gid is none.
    const DYGR_PLACE_BLOCK* get_place_block(DEV_GLOBAL_ID gid) const;
    // The element type of a placement block's gid; 0 when the gid is none.
    DEV_ELEMENT_ENUM get_block_element(DEV_GLOBAL_ID gid) const;
    const DYGR_BLOCK_HIERARCHY_INFO* get_block_hierarchy_info() const { return &m_hierarchy; }
    // Null when the die carries no block-interfaces information.
    const DYGR_BLK_INTERFACES_INFO* get_blk_interfaces_info() const { return m_interfaces.get(); }
    // The RE of bit slot `slot` of a block's implementation; DEV_ILLEGAL_GLOBAL_ID when none.
    DEV_GLOBAL_ID get_port_re_gid(DEV_GLOBAL_ID block_gid, uint32_t slot) const;
    // The description of a block as a sub-block of its parent: its element, implementation and
    // instance name (element 0 for a gid that is no block).
    DYGR_BLK_SUBBLOCK_INFO get_subblock_info(DEV_GLOBAL_ID gid) const;

private:
    friend class DYGR_BLOCK_HIERARCHY_INFO;
    friend struct DYGR_PLACE_INFO_TESTING;  // its builders (dygr_place_info_testing.h)

    int m_column_count = 0;
    int m_row_count = 0;
    std::vector<std::unique_ptr<DYGR_BLK_TYPE_INFO>> m_block_types;  // indexed by element
    std::vector<std::vector<DEV_GLOBAL_ID>> m_block_gids;            // indexed by element
    std::vector<DYGR_PLACE_BLOCK> m_blocks;
    std::vector<uint32_t> m_block_index;  // gid -> position in m_blocks, UINT32_MAX when none
    std::vector<DEV_GLOBAL_ID> m_port_re_gids;
    DYGR_BLOCK_HIERARCHY_INFO m_hierarchy;
    std::unique_ptr<DYGR_BLK_INTERFACES_INFO> m_interfaces;
    std::map<DEV_GLOBAL_ID, std::string> m_instance_names;
};
