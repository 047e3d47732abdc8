// The working data of one strip check of the detail floorplan: the strip's channel slots (empty,
// reserved for a group, or holding a design channel record) and the PMA-aux keys locked to one half of
// a strip made of two PMA-aux blocks. Both live for one strip check only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class HSSI_XCVR_CHANNEL;

struct HSSI_STRIP_SLOT {
    HSSI_XCVR_CHANNEL* channel = nullptr;
    bool reserved = false;
    bool occupied() const { return channel != nullptr || reserved; }
};
using HSSI_STRIP_SLOTS = std::vector<HSSI_STRIP_SLOT>;
// A half of a strip made of two PMA-aux blocks (the first block's or the second's), or the whole strip.
enum class HSSI_STRIP_HALF : int32_t { WHOLE = -1, FIRST = 0, SECOND = 1 };
// The other half of a strip; the whole strip stays whole.
inline HSSI_STRIP_HALF hssi_other_half(HSSI_STRIP_HALF half) {
    return half == HSSI_STRIP_HALF::FIRST    ? HSSI_STRIP_HALF::SECOND
           : half == HSSI_STRIP_HALF::SECOND ? HSSI_STRIP_HALF::FIRST
                                             : HSSI_STRIP_HALF::WHOLE;
}
// PMA-aux key -> the half it is locked to.
using HSSI_HALF_LOCKS = std::map<int32_t, HSSI_STRIP_HALF>;

// Whether the slot exists and is occupied; a slot outside the vector counts as occupied, so that no
// search starts or runs past the strip.
inline bool hssi_slot_occupied(const HSSI_STRIP_SLOTS& slots, int64_t index) {
    return index < 0 || index >= static_cast<int64_t>(slots.size()) ||
           slots[static_cast<std::size_t>(index)].occupied();
}
// The record in the slot, null for an empty or reserved slot and for an index outside the vector.
inline HSSI_XCVR_CHANNEL* hssi_slot_channel(const HSSI_STRIP_SLOTS& slots, int64_t index) {
    return index < 0 || index >= static_cast<int64_t>(slots.size()) ? nullptr
                                                                    : slots[static_cast<std::size_t>(index)].channel;
}
