/*
 * Fills a die's placement: grid, block types, blocks, port REs, names and parent links. Each
 * builder reaches the private tables through one accessor struct, which the placement classes
 * declare as a friend. A block has to be placed before its port REs are set or it is linked as a
 * parent or child. Placing one adds to the block vector, the gid index, the port RE table and the
 * per-element list together, so that the lookups agree.
 */
#include "platform/dygr/dygr_place_info_testing.h"

#include "platform/dygr/dygr_blk_type_info_testing.h"
#include "platform/mem/mem_huge_pages.h"

#include <stdexcept>
#include <string>

struct DYGR_PLACE_INFO_TESTING {
    // place info
    static auto& column_count(DYGR_PLACE_INFO& info) { return info.m_column_count; }
    static auto& row_count(DYGR_PLACE_INFO& info) { return info.m_row_count; }
    static auto& block_types(DYGR_PLACE_INFO& info) { return info.m_block_types; }
    static auto& block_types(const DYGR_PLACE_INFO& info) { return info.m_block_types; }
    static auto& block_gids(DYGR_PLACE_INFO& info) { return info.m_block_gids; }
    static auto& instance_names(DYGR_PLACE_INFO& info) { return info.m_instance_names; }
    static auto& blocks(DYGR_PLACE_INFO& info) { return info.m_blocks; }
    static auto& block_index(DYGR_PLACE_INFO& info) { return info.m_block_index; }
    static auto& port_re_gids(DYGR_PLACE_INFO& info) { return info.m_port_re_gids; }
    static auto& interfaces(DYGR_PLACE_INFO& info) { return info.m_interfaces; }
    static DYGR_PLACE_BLOCK* find_block(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID gid) {
        // The cast only undoes the const added by the lookup, since the caller holds a writable
        // placement. The result is null for an unknown gid and goes stale when a further block is
        // placed.
        return const_cast<DYGR_PLACE_BLOCK*>(info.get_place_block(gid));
    }
    // placement block
    static DYGR_PLACE_BLOCK make_block(DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element,
                                       const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int x, int y, int z,
                                       uint32_t port_re_begin, DEV_GLOBAL_ID parent) {
        DYGR_PLACE_BLOCK block;
        block.m_gid = gid;
        block.m_element = element;
        // Coordinates are stored in 16 bits, so callers must pass values from -32768 to 32767.
        block.m_x = static_cast<int16_t>(x);
        block.m_y = static_cast<int16_t>(y);
        block.m_z = static_cast<int16_t>(z);
        block.m_implementation = implementation;
        block.m_port_re_begin = port_re_begin;
        // This sets the upward link only; the parent's list of children is extended by
        // append_child once the record is stored.
        block.m_parent = parent;
        return block;
    }
    // Makes `child` the last child of `parent`.
    static void append_child(DYGR_PLACE_INFO& info, DYGR_PLACE_BLOCK& parent, DEV_GLOBAL_ID child) {
        // The children form a singly linked list, and the stored last child saves walking it. With
        // children 5 and 6, appending 8 sets the next sibling of 6 to 8 and the last child to 8.
        // The child must not be in another list, as it has only one sibling link.
        if (parent.m_first_child == DEV_ILLEGAL_GLOBAL_ID)
            parent.m_first_child = child;
        else
            find_block(info, parent.m_last_child)->m_next_sibling = child;
        parent.m_last_child = child;
    }
    static uint32_t port_re_begin(const DYGR_PLACE_BLOCK& block) { return block.m_port_re_begin; }
    static DEV_GLOBAL_ID& parent(DYGR_PLACE_BLOCK& block) { return block.m_parent; }
    // block-interfaces information
    static auto& names(DYGR_BLK_INTERFACES_INFO& interfaces) { return interfaces.m_names; }
};

namespace {
using ACCESS = DYGR_PLACE_INFO_TESTING;
// The gid-indexed block table's mark for "no block".
constexpr uint32_t NO_BLOCK = UINT32_MAX;
}  // namespace

void dygr_place_info_set_grid(DYGR_PLACE_INFO& info, int column_count, int row_count) {
    ACCESS::column_count(info) = column_count;
    ACCESS::row_count(info) = row_count;
}

void dygr_place_info_reserve(DYGR_PLACE_INFO& info, uint32_t gid_count) {
    // Reserving changes the capacity and not the size, so no gid becomes known by it. The
    // huge-page call comes second because reserving can move the table to a new buffer.
    ACCESS::block_index(info).reserve(gid_count);
    mem_offer_huge_pages(ACCESS::block_index(info));
}

DYGR_BLK_TYPE_INFO& dygr_place_info_add_block_type(DYGR_PLACE_INFO& info, DEV_ELEMENT_ENUM element) {
    auto& block_types = ACCESS::block_types(info);
    const size_t value = element;
    // The table is indexed by element value: adding element 7 first makes eight entries, of which
    // 0 to 6 stay null. The types are held by pointer, so references returned earlier survive this
    // growth.
    if (value >= block_types.size()) block_types.resize(value + 1);
    if (block_types[value] == nullptr) block_types[value] = std::make_unique<DYGR_BLK_TYPE_INFO>(element, &info);
    return *block_types[value];
}

DYGR_BLK_TYPE_INFO* dygr_place_info_get_mutable_block_type(const DYGR_PLACE_INFO& info, DEV_ELEMENT_ENUM element) {
    const auto& block_types = ACCESS::block_types(info);
    const size_t value = element;
    // A const vector of unique_ptr still gives out pointers to non-const objects, so no cast is
    // needed here.
    return value < block_types.size() ? block_types[value].get() : nullptr;
}

void dygr_place_info_add_place_block(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element,
                                     const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int x, int y, int z,
                                     DEV_GLOBAL_ID parent) {
    auto& block_index = ACCESS::block_index(info);
    auto& blocks = ACCESS::blocks(info);
    auto& port_re_gids = ACCESS::port_re_gids(info);
    if (gid == DEV_ILLEGAL_GLOBAL_ID) throw std::invalid_argument("placement block with the illegal gid");
    // New entries are marked as having no block, so if a check below throws, the larger table
    // still gives the same answers as before.
    if (gid >= block_index.size()) block_index.resize(gid + 1, NO_BLOCK);
    if (block_index[gid] != NO_BLOCK) throw std::invalid_argument("block " + std::to_string(gid) + " placed twice");
    // A block named as its own parent is refused here too, because its gid is not in the index
    // yet.
    if (parent != DEV_ILLEGAL_GLOBAL_ID && info.get_place_block(parent) == nullptr)
        throw std::invalid_argument("parent of block " + std::to_string(gid) + " is no placement block");

    // The block's port RE run begins at the present end of the table. If the table holds 40
    // entries and the implementation has 8 bit slots, the run is 40 to 47 and the next block
    // begins at 48.
    const DYGR_PLACE_BLOCK block =
        ACCESS::make_block(gid, element, implementation, x, y, z, static_cast<uint32_t>(port_re_gids.size()), parent);
    if (implementation != nullptr) {
        // Freezing comes before the slot count is read: a port added later would need slots beyond
        // the run reserved here.
        dygr_blk_physical_implementation_freeze(const_cast<DYGR_BLK_PHYSICAL_IMPLEMENTATION&>(*implementation));
        port_re_gids.resize(port_re_gids.size() + implementation->get_bit_slot_count(), DEV_ILLEGAL_GLOBAL_ID);
    }
    // The index is taken before the push, when the size is still the position the new record will
    // get.
    block_index[gid] = static_cast<uint32_t>(blocks.size());
    blocks.push_back(block);

    // The parent is looked up only after the push, which may have moved all the records and would
    // leave an earlier pointer dangling.
    if (parent != DEV_ILLEGAL_GLOBAL_ID) ACCESS::append_child(info, *ACCESS::find_block(info, parent), gid);
    auto& block_gids = ACCESS::block_gids(info);
    const size_t value = element;
    if (value >= block_gids.size()) block_gids.resize(value + 1);
    block_gids[value].push_back(gid);
}

void dygr_place_info_set_port_re_gid(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID block_gid, uint32_t slot,
                                     DEV_GLOBAL_ID re_gid) {
    const DYGR_PLACE_BLOCK* block = info.get_place_block(block_gid);
    if (block == nullptr || block->get_physical_implementation() == nullptr ||
        slot >= block->get_physical_implementation()->get_bit_slot_count())
        throw std::invalid_argument("port bit of block " + std::to_string(block_gid) + " does not exist");
    // Entries hold the illegal gid until they are set here, and a second call for the same slot
    // replaces the first RE.
    ACCESS::port_re_gids(info)[ACCESS::port_re_begin(*block) + slot] = re_gid;
}

DYGR_BLK_INTERFACES_INFO& dygr_place_info_make_blk_interfaces_info(DYGR_PLACE_INFO& info) {
    auto& interfaces = ACCESS::interfaces(info);
    // Creating the object is itself visible to readers: the placement's getter returns null before
    // this call and non-null after it, even while no name has been set.
    if (interfaces == nullptr) interfaces = std::make_unique<DYGR_BLK_INTERFACES_INFO>();
    return *interfaces;
}

void dygr_blk_interfaces_info_set_interface_name(DYGR_BLK_INTERFACES_INFO& interfaces, int interface_type, int x, int y,
                                                 std::string name) {
    ACCESS::names(interfaces)[{interface_type, x, y}] = std::move(name);
}

void dygr_place_info_set_parent(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID child, DEV_GLOBAL_ID parent) {
    DYGR_PLACE_BLOCK* child_block = ACCESS::find_block(info, child);
    DYGR_PLACE_BLOCK* parent_block = ACCESS::find_block(info, parent);
    // A block can have one parent only, because its single sibling link can serve just one list of
    // children.
    if (child_block == nullptr || parent_block == nullptr || child == parent ||
        ACCESS::parent(*child_block) != DEV_ILLEGAL_GLOBAL_ID)
        throw std::logic_error("block " + std::to_string(child) + " cannot become a child of " +
                               std::to_string(parent));
    // Both directions are written: the upward link serves get_top_block, the child list serves the
    // sub-block walks. Children are listed in the order they were linked, which can differ from
    // the order they were placed.
    ACCESS::parent(*child_block) = parent;
    ACCESS::append_child(info, *parent_block, child);
}

void dygr_place_info_set_instance_name(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID gid, std::string name) {
    // The gid is not checked, so a name may be given before its block is placed; get_subblock_info
    // uses it once the block exists.
    DYGR_PLACE_INFO_TESTING::instance_names(info)[gid] = std::move(name);
}
