/*
 * Looks up a die's placed blocks by gid or by element and walks the tree they form. A gid goes
 * through the index table to a record in one block vector, and the hierarchy calls read the
 * parent, child and sibling gids in those same records. An unknown gid gives null, the illegal gid
 * or element 0, not an exception.
 */
#include "platform/dygr/dygr_place_info.h"

namespace {
constexpr uint32_t NO_BLOCK = UINT32_MAX;
}

// The hierarchy reads the blocks back through this pointer, so it has to refer to the object that
// contains it; the deleted copy operations keep a copy from pointing at its source.
DYGR_PLACE_INFO::DYGR_PLACE_INFO() : m_hierarchy(this) {}
DYGR_PLACE_INFO::~DYGR_PLACE_INFO() = default;

const DYGR_BLK_TYPE_INFO* DYGR_PLACE_INFO::get_block_type_info(DEV_ELEMENT_ENUM element) const {
    const size_t value = element;
    return value < m_block_types.size() ? m_block_types[value].get() : nullptr;
}

const std::vector<DEV_GLOBAL_ID>& DYGR_PLACE_INFO::get_place_block_gids(DEV_ELEMENT_ENUM element) const {
    // One shared empty list lets the call return a reference even for an element past the end of
    // the table.
    static const std::vector<DEV_GLOBAL_ID> none;
    const size_t value = element;
    return value < m_block_gids.size() ? m_block_gids[value] : none;
}

const DYGR_PLACE_BLOCK* DYGR_PLACE_INFO::get_place_block(DEV_GLOBAL_ID gid) const {
    // Gids may have gaps, so an entry inside the table can still be unused. The returned pointer
    // goes into a vector and does not outlast the placing of another block.
    if (gid >= m_block_index.size() || m_block_index[gid] == NO_BLOCK) return nullptr;
    return &m_blocks[m_block_index[gid]];
}

DEV_ELEMENT_ENUM DYGR_PLACE_INFO::get_block_element(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = get_place_block(gid);
    return block != nullptr ? block->get_element_enum() : DEV_ELEMENT_ENUM{};
}

DEV_GLOBAL_ID DYGR_PLACE_INFO::get_port_re_gid(DEV_GLOBAL_ID block_gid, uint32_t slot) const {
    const DYGR_PLACE_BLOCK* block = get_place_block(block_gid);
    if (block == nullptr || block->m_implementation == nullptr || slot >= block->m_implementation->get_bit_slot_count())
        return DEV_ILLEGAL_GLOBAL_ID;
    // Each block owns a run of consecutive entries: with a run that begins at 40, slot 3 is entry
    // 43. The slot check above keeps the read out of the next block's run.
    return m_port_re_gids[block->m_port_re_begin + slot];
}

DEV_GLOBAL_ID DYGR_BLOCK_HIERARCHY_INFO::get_parent(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = m_place_info->get_place_block(gid);
    return block != nullptr ? block->m_parent : DEV_ILLEGAL_GLOBAL_ID;
}

// Follows parent links up to a block that has none, so a block without a parent is its own top.
// The builders accept only placed blocks as parents, which is why the lookup inside the loop is
// not checked.
DEV_GLOBAL_ID DYGR_BLOCK_HIERARCHY_INFO::get_top_block(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = m_place_info->get_place_block(gid);
    if (block == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    while (block->m_parent != DEV_ILLEGAL_GLOBAL_ID) block = m_place_info->get_place_block(block->m_parent);
    return block->m_gid;
}

DEV_GLOBAL_ID DYGR_BLOCK_HIERARCHY_INFO::get_first_child(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = m_place_info->get_place_block(gid);
    return block != nullptr ? block->m_first_child : DEV_ILLEGAL_GLOBAL_ID;
}

DEV_GLOBAL_ID DYGR_BLOCK_HIERARCHY_INFO::get_next_sibling(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = m_place_info->get_place_block(gid);
    return block != nullptr ? block->m_next_sibling : DEV_ILLEGAL_GLOBAL_ID;
}

void DYGR_BLOCK_HIERARCHY_INFO::get_sub_block_gids(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element,
                                                   std::vector<DEV_GLOBAL_ID>& result, bool recursive) const {
    // Matches are appended to the result, which is not cleared, and the block itself is not
    // included. A recursive walk goes parent first: children 5 and 6, with 7 under 5, come out as
    // 5, 7, 6. It also descends below children that match.
    for (DEV_GLOBAL_ID child = get_first_child(gid); child != DEV_ILLEGAL_GLOBAL_ID; child = get_next_sibling(child)) {
        if (m_place_info->get_block_element(child) == element) result.push_back(child);
        if (recursive) get_sub_block_gids(child, element, result, true);
    }
}

DYGR_BLK_SUBBLOCK_INFO DYGR_PLACE_INFO::get_subblock_info(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = get_place_block(gid);
    if (block == nullptr) return DYGR_BLK_SUBBLOCK_INFO(DEV_ELEMENT_ENUM{}, nullptr);
    auto name = m_instance_names.find(gid);
    return DYGR_BLK_SUBBLOCK_INFO(block->get_element_enum(), block->get_physical_implementation(),
                                  name != m_instance_names.end() ? name->second : std::string());
}

int DYGR_BLOCK_HIERARCHY_INFO::get_subblock_count(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element, int,
                                                  bool recursive) const {
    std::vector<DEV_GLOBAL_ID> blocks;
    get_sub_block_gids(gid, element, blocks, recursive);
    return static_cast<int>(blocks.size());
}
