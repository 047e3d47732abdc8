// The block hierarchy of a die: the top block of a block, the first child and next
// sibling of a block. Every answer for a gid that is no placement block is
// DEV_ILLEGAL_GLOBAL_ID.
#pragma once

#include "platform/dev/dev_enums.h"

#include <vector>

class DYGR_PLACE_INFO;

class DYGR_BLOCK_HIERARCHY_INFO {
public:
    explicit DYGR_BLOCK_HIERARCHY_INFO(const DYGR_PLACE_INFO* place_info) : m_place_info(place_info) {}

    // The outermost ancestor of a block (the block itself when it has no parent).
    DEV_GLOBAL_ID get_top_block(DEV_GLOBAL_ID gid) const;
    DEV_GLOBAL_ID get_parent(DEV_GLOBAL_ID gid) const;
    DEV_GLOBAL_ID get_first_child(DEV_GLOBAL_ID gid) const;
    DEV_GLOBAL_ID get_next_sibling(DEV_GLOBAL_ID gid) const;
    // Appends the gids of the element's blocks among the block's children (with `recursive`, its
    // whole subtree, depth first in child order); the block itself is not searched.
    void get_sub_block_gids(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element, std::vector<DEV_GLOBAL_ID>& result,
                            bool recursive) const;
    // The number of blocks of the element below the block: its children, or with `recursive` its
    // whole subtree. `reserved` is accepted as the suite has it.
    int get_subblock_count(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element, int reserved, bool recursive) const;

private:
    const DYGR_PLACE_INFO* m_place_info;
};
