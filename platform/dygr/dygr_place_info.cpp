#include "platform/dygr/dygr_place_info.h"

#include <stdexcept>
#include <string>

namespace {
constexpr uint32_t NO_BLOCK = UINT32_MAX;
}

DYGR_PLACE_INFO::DYGR_PLACE_INFO() : m_hierarchy(this) {}
DYGR_PLACE_INFO::~DYGR_PLACE_INFO() = default;

const DYGR_BLK_TYPE_INFO* DYGR_PLACE_INFO::get_block_type_info(DEV_ELEMENT_ENUM element) const {
    return get_mutable_block_type(element);
}

DYGR_BLK_TYPE_INFO* DYGR_PLACE_INFO::get_mutable_block_type(DEV_ELEMENT_ENUM element) const {
    const size_t value = element;
    return value < m_block_types.size() ? m_block_types[value].get() : nullptr;
}

const std::vector<DEV_GLOBAL_ID>& DYGR_PLACE_INFO::get_place_block_gids(DEV_ELEMENT_ENUM element) const {
    static const std::vector<DEV_GLOBAL_ID> none;
    const size_t value = element;
    return value < m_block_gids.size() ? m_block_gids[value] : none;
}

const DYGR_PLACE_BLOCK* DYGR_PLACE_INFO::get_place_block(DEV_GLOBAL_ID gid) const {
    if (gid >= m_block_index.size() || m_block_index[gid] == NO_BLOCK) return nullptr;
    return &m_blocks[m_block_index[gid]];
}

DYGR_PLACE_BLOCK* DYGR_PLACE_INFO::find_block(DEV_GLOBAL_ID gid) {
    return const_cast<DYGR_PLACE_BLOCK*>(get_place_block(gid));
}

DEV_ELEMENT_ENUM DYGR_PLACE_INFO::get_block_element(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = get_place_block(gid);
    return block != nullptr ? block->get_element_enum() : DEV_ELEMENT_ENUM{};
}

DEV_GLOBAL_ID DYGR_PLACE_INFO::get_port_re_gid(DEV_GLOBAL_ID block_gid, uint32_t slot) const {
    const DYGR_PLACE_BLOCK* block = get_place_block(block_gid);
    if (block == nullptr || block->m_implementation == nullptr || slot >= block->m_implementation->get_bit_slot_count())
        return DEV_ILLEGAL_GLOBAL_ID;
    return m_port_re_gids[block->m_port_re_begin + slot];
}

void DYGR_PLACE_INFO::set_grid(int column_count, int row_count) {
    m_column_count = column_count;
    m_row_count = row_count;
}

DYGR_BLK_TYPE_INFO& DYGR_PLACE_INFO::add_block_type(DEV_ELEMENT_ENUM element) {
    const size_t value = element;
    if (value >= m_block_types.size()) m_block_types.resize(value + 1);
    if (m_block_types[value] == nullptr) m_block_types[value] = std::make_unique<DYGR_BLK_TYPE_INFO>(element, this);
    return *m_block_types[value];
}

void DYGR_PLACE_INFO::add_place_block(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element,
                                      const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int x, int y, int z,
                                      DEV_GLOBAL_ID parent) {
    if (gid == DEV_ILLEGAL_GLOBAL_ID) throw std::invalid_argument("placement block with the illegal gid");
    if (gid >= m_block_index.size()) m_block_index.resize(gid + 1, NO_BLOCK);
    if (m_block_index[gid] != NO_BLOCK) throw std::invalid_argument("block " + std::to_string(gid) + " placed twice");
    if (parent != DEV_ILLEGAL_GLOBAL_ID && get_place_block(parent) == nullptr)
        throw std::invalid_argument("parent of block " + std::to_string(gid) + " is no placement block");

    DYGR_PLACE_BLOCK block;
    block.m_gid = gid;
    block.m_element = element;
    block.m_x = static_cast<int16_t>(x);
    block.m_y = static_cast<int16_t>(y);
    block.m_z = static_cast<int16_t>(z);
    block.m_implementation = implementation;
    block.m_port_re_begin = static_cast<uint32_t>(m_port_re_gids.size());
    block.m_parent = parent;
    if (implementation != nullptr) {
        const_cast<DYGR_BLK_PHYSICAL_IMPLEMENTATION*>(implementation)->freeze();
        m_port_re_gids.resize(m_port_re_gids.size() + implementation->get_bit_slot_count(), DEV_ILLEGAL_GLOBAL_ID);
    }
    m_block_index[gid] = static_cast<uint32_t>(m_blocks.size());
    m_blocks.push_back(block);

    if (parent != DEV_ILLEGAL_GLOBAL_ID) {
        DYGR_PLACE_BLOCK* parent_block = find_block(parent);
        if (parent_block->m_first_child == DEV_ILLEGAL_GLOBAL_ID)
            parent_block->m_first_child = gid;
        else
            find_block(parent_block->m_last_child)->m_next_sibling = gid;
        parent_block->m_last_child = gid;
    }
    const size_t value = element;
    if (value >= m_block_gids.size()) m_block_gids.resize(value + 1);
    m_block_gids[value].push_back(gid);
}

void DYGR_PLACE_INFO::set_port_re_gid(DEV_GLOBAL_ID block_gid, uint32_t slot, DEV_GLOBAL_ID re_gid) {
    const DYGR_PLACE_BLOCK* block = get_place_block(block_gid);
    if (block == nullptr || block->m_implementation == nullptr || slot >= block->m_implementation->get_bit_slot_count())
        throw std::invalid_argument("port bit of block " + std::to_string(block_gid) + " does not exist");
    m_port_re_gids[block->m_port_re_begin + slot] = re_gid;
}

DYGR_BLK_INTERFACES_INFO& DYGR_PLACE_INFO::make_blk_interfaces_info() {
    if (m_interfaces == nullptr) m_interfaces = std::make_unique<DYGR_BLK_INTERFACES_INFO>();
    return *m_interfaces;
}

DEV_GLOBAL_ID DYGR_BLOCK_HIERARCHY_INFO::get_parent(DEV_GLOBAL_ID gid) const {
    const DYGR_PLACE_BLOCK* block = m_place_info->get_place_block(gid);
    return block != nullptr ? block->m_parent : DEV_ILLEGAL_GLOBAL_ID;
}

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
