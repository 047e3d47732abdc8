// Slot blocks of a strip's packing: groups laid out next to each other that together take a number of
// the strip's PLL slots (one slot for every three pairs of channel records). A block never owns its
// groups; a block list owns its blocks until hssi_delete_slot_blocks.
#pragma once

#include <cstdint>
#include <vector>

class HSSI_XCVR_GROUP;

struct HSSI_SLOT_BLOCK {
    std::vector<HSSI_XCVR_GROUP*> m_groups;  // in layout order
    uint16_t m_slots = 0;
    uint16_t m_gt = 0;  // the GT marker of the block's demand; 0 none
};
using HSSI_SLOT_BLOCK_LIST = std::vector<HSSI_SLOT_BLOCK*>;

// A block of the one group, with the group's PLL-slot demand and GT marker.
HSSI_SLOT_BLOCK* hssi_single_group_slot_block(HSSI_XCVR_GROUP* group);
// The slots two groups take together, 0 when pairing them saves nothing or their clocking cannot share.
uint32_t hssi_pair_slot_count(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b);
// Whether B's groups can join A's, and with how many slots (written only on true). `shared_atom` and
// `shared_pll` are written on every call: a reference-clock pad atom of A is also B's, a PLL cell of the
// groups' first channels occurs twice.
bool hssi_slot_blocks_can_merge(const HSSI_SLOT_BLOCK* a, const HSSI_SLOT_BLOCK* b, bool& shared_atom, bool& shared_pll,
                                uint32_t& slots);
// Moves B's groups into A (masters placed where the running demand would overflow a bank, the first CDR
// group first), sets A's slots and GT marker, and deletes B.
void hssi_merge_slot_blocks(HSSI_SLOT_BLOCK* a, HSSI_SLOT_BLOCK* b, uint32_t slots);
// Sorts the list (most slots first), splits small blocks of several groups while `excess` lasts, then
// merges what can be merged: shared PLLs first, then shared reference clocks, then anything.
void hssi_compact_slot_blocks(HSSI_SLOT_BLOCK_LIST& blocks, int32_t excess);
// Deletes every block (null entries skipped) and empties the list.
void hssi_delete_slot_blocks(HSSI_SLOT_BLOCK_LIST& blocks);
