// The strip partial floorplan: before the detail placement, every strip lays its faces' groups out on
// its channel slots. Groups already fixed (see the fixed placements) come first; the others get start
// positions key by key, counted when nothing is fixed and searched among the free slots otherwise, and
// the positions with their groups stay on the strip for the detail placement.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_slot_block.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "floorplan/hssi_detail_floorplan_groups.h"
#include "floorplan/hssi_floorplan_process_state.h"
#include "floorplan/hssi_strip_fit.h"
#include "foundation/hssi_format.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

// TX channels alone set a group's width in the position counts; its RX channels add nothing here.
uint16_t tx_count(const HSSI_XCVR_GROUP* group) { return group->demand().m_tx_channels; }

// Positions in the counting and search modes are in slots, not channels. With half_capacity set, a
// strip of 48 channels has 24 slots unless its type is XCVR, which keeps one slot per channel.
int32_t strip_slot_count(const HSSI_CHANNEL_SET* strip, const HSSI_CHECKER_MODES& modes) {
    int32_t count = strip->channel_count();
    if (modes.half_capacity && strip->type() != HSSI_STRIP_TYPE::XCVR) count /= 2;
    return count;
}

// A first sub-set of 24 channels puts the boundary at slot 12. Without sub-sets the boundary is
// the slot count, so the FIRST half spans the whole strip and the SECOND half is empty.
int32_t half_boundary(const HSSI_CHANNEL_SET* strip, int32_t slot_count) {
    return strip->sub_sets().empty() ? slot_count : strip->sub_sets().front()->channel_count() / 2;
}

}  // namespace

// Splits the list in two and deals it out again, plain before clocked, keeping the order inside
// each kind. Clocked C1 C2 C3 with plain P1 P2 becomes P1 C1 P2 C2 C3.
void hssi_interleave_clocked_groups(std::vector<HSSI_XCVR_GROUP*>& groups) {
    std::vector<HSSI_XCVR_GROUP*> clocked;
    std::vector<HSSI_XCVR_GROUP*> plain;
    for (HSSI_XCVR_GROUP* group : groups)
        (!group->master_cgbs().empty() || group->is_bonded() ? clocked : plain).push_back(group);
    groups.clear();
    for (size_t j = 0; j < clocked.size(); ++j) {
        if (j < plain.size()) groups.push_back(plain[j]);
        groups.push_back(clocked[j]);
    }
    // Plain groups beyond the number of clocked ones have no partner and follow at the end in
    // their old order.
    for (size_t j = clocked.size(); j < plain.size(); ++j) groups.push_back(plain[j]);
}

// Appends without clearing `out`. It reads the run's face list, so a candidate face counts only
// while the caller has it in that list.
void HSSI_STRIP_FIT::collect_face_groups(std::vector<HSSI_XCVR_GROUP*>& out, int32_t key) const {
    for (const HSSI_FACE* face : m_run.set(&m_strip).faces)
        for (HSSI_XCVR_GROUP* group : face->groups())
            if (key == -1 || hssi_group_pma_aux_key(group) == key) out.push_back(group);
}

// The working data of one strip check; dropped when the check ends.
struct HSSI_DETAIL_FLOORPLAN::STRIP_LAYOUT {
    HSSI_CHANNEL_SET* strip = nullptr;
    int32_t slot_count = 0;
    // One record per slot, shared by the searches of all keys, so a later group sees the slots
    // that earlier groups took.
    HSSI_STRIP_SLOTS slots;
    // By PMA-aux key. Cleared when the strip has a single key, as a half only matters when keys
    // compete.
    HSSI_HALF_LOCKS locks;
    // Selects the slot search when true and plain counting when false; it also decides whether a
    // failed key fails the strip.
    bool fixed = false;
    // True when the PLL positions of all groups number no more than the strip's triplets; counting
    // then starts each unrelated group on a triplet instead of packing it tightly.
    bool slots_fit = false;
    // The ascending key order matters: a key's rank in this map is its index into `half_choice`.
    std::map<int32_t, HSSI_RESOURCE_USAGE> usage_by_key;
    std::array<HSSI_STRIP_HALF, 2> half_choice = {HSSI_STRIP_HALF::WHOLE, HSSI_STRIP_HALF::WHOLE};
    // What the keyed positioning has gathered so far, over all keys.
    std::set<HSSI_XCVR_GROUP*> done;
    // Runs parallel to `all_groups`: entry i is the start of group i, so the two must grow
    // together.
    std::vector<int32_t> all_positions;
    std::vector<HSSI_XCVR_GROUP*> all_groups;
    // One flag per sub-set, set once a key has taken that block, so that no two keys share one.
    std::vector<bool> block_used;

    // Keeps one key's positions on the m_checker.strip(or on a block of it); false when they do not fit.
    bool keep_key_positions(KEY_POSITIONS& key);
};

// One key's groups and positions in the keyed positioning.
struct HSSI_DETAIL_FLOORPLAN::KEY_POSITIONS {
    // The next unused slot in counting mode. A successful search leaves it alone, and a failed one
    // sets it to twice the slot count.
    int32_t counter = 0;
    // Starts parallel to `groups`; -1 stands for a group that needs no position.
    std::vector<int32_t> positions;
    std::vector<HSSI_XCVR_GROUP*> groups;
    // The half from the lock of the last positioned group that had one; WHOLE lets the key take
    // either block.
    HSSI_STRIP_HALF hint = HSSI_STRIP_HALF::WHOLE;
};

namespace {

// The usage of the faces' groups by PMA-aux key, summed into `total`; true when a group is M3 duplex.
bool sum_face_usage(const std::vector<HSSI_FACE*>& faces, std::map<int32_t, HSSI_RESOURCE_USAGE>& usage_by_key,
                    HSSI_RESOURCE_USAGE& total) {
    bool duplex = false;
    for (const HSSI_FACE* face : faces) {
        for (const HSSI_XCVR_GROUP* group : face->groups()) {
            // Besides having nothing to count, a group without channels would make the front()
            // call below undefined.
            if (group->xcvr_channels().empty()) continue;
            HSSI_RESOURCE_USAGE usage;
            group->compute_resource_usage(usage);
            // A group with neither TX nor RX channels still counts in the total but creates no
            // key, so it cannot cause a positioning round of its own.
            if (usage.m_tx_channels != 0 || usage.m_rx_channels != 0) {
                // The first group of a key is stored by the insertion itself. Only a later one is
                // accumulated, otherwise the first would count twice.
                auto [at, fresh] = usage_by_key.try_emplace(hssi_group_pma_aux_key(group), usage);
                if (!fresh) at->second.accumulate(usage);
            }
            total.accumulate(usage);
            if (group->xcvr_channels().front()->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX) duplex = true;
        }
    }
    return duplex;
}

// The half of each of the first two keys; a key locked to one half sends its partner to the other.
std::array<HSSI_STRIP_HALF, 2> choose_halves(const HSSI_HALF_LOCKS& locks,
                                             const std::map<int32_t, HSSI_RESOURCE_USAGE>& usage_by_key) {
    std::array<HSSI_STRIP_HALF, 2> half_choice = {HSSI_STRIP_HALF::WHOLE, HSSI_STRIP_HALF::WHOLE};
    if (locks.empty() || usage_by_key.empty()) return half_choice;
    size_t i = 0;
    // Walks the keys in map order, the same order in which the positioning reads the choices back
    // by index.
    for (const auto& [key, usage] : usage_by_key) {
        if (i >= half_choice.size()) break;
        auto lock = locks.find(key);
        if (lock != locks.end()) half_choice[i] = lock->second;
        ++i;
    }
    // With keys 3 and 7 and only 7 locked to SECOND, the choices start as WHOLE and SECOND, and
    // key 3 becomes FIRST. Two locked keys keep their own halves.
    if (half_choice[0] == HSSI_STRIP_HALF::WHOLE && half_choice[1] != HSSI_STRIP_HALF::WHOLE)
        half_choice[0] = hssi_other_half(half_choice[1]);
    else if (half_choice[1] == HSSI_STRIP_HALF::WHOLE && half_choice[0] != HSSI_STRIP_HALF::WHOLE)
        half_choice[1] = hssi_other_half(half_choice[0]);
    return half_choice;
}

}  // namespace

// Gathers and sorts the groups, lets the fixed placements claim slots, then takes one of two ways:
// key by key through position_groups_by_key, or packed into slot blocks when the strip has
// channels of its own and nothing is fixed.
bool HSSI_DETAIL_FLOORPLAN::check_strip_partial_floorplan(HSSI_CHANNEL_SET* strip, int32_t index) {
    if (HSSI_FLOORPLAN_PROCESS_STATE::hssi_floorplan_constraints_added()) return true;
    const int32_t slot_count = strip_slot_count(strip, m_run.modes());
    STRIP_LAYOUT layout;
    layout.strip = strip;
    layout.slot_count = slot_count;
    // The slot count is clamped at zero because a negative value cast to size_t would ask for a
    // huge vector.
    layout.slots.resize(static_cast<size_t>(std::max(slot_count, 0)));
    std::vector<HSSI_XCVR_GROUP*> groups;
    HSSI_STRIP_FIT(*strip, m_run).collect_face_groups(groups, -1);
    const int32_t half = half_boundary(strip, slot_count);
    // A strip without faces passes and keeps the positions it had in the run state.
    if (m_run.set(strip).faces.empty()) return true;

    // The stable sort keeps groups that compare equal in face order, so the result does not depend
    // on the sort implementation.
    std::stable_sort(groups.begin(), groups.end(), hssi_strip_group_less);
    layout.fixed = partial_floorplan(layout.slots, half, groups, layout.locks, index);
    HSSI_RESOURCE_USAGE total;
    const bool duplex = sum_face_usage(m_run.set(strip).faces, layout.usage_by_key, total);
    // An M3 duplex group forces the slot search even when no group is fixed, and with it the
    // strict result that any failed key fails the strip.
    layout.fixed = layout.fixed || duplex;
    // This must come before the halves are chosen: with the locks gone, a single key gets WHOLE
    // and may use the full strip.
    if (layout.usage_by_key.size() == 1) layout.locks.clear();
    // One PLL position per three slots: 24 slots leave room for 8 positions, and a ninth makes
    // this false.
    layout.slots_fit = static_cast<int64_t>(total.pll_positions()) <= slot_count / 3;
    layout.half_choice = choose_halves(layout.locks, layout.usage_by_key);
    if (strip->channels().empty() || layout.fixed) return position_groups_by_key(layout);

    // Every face is already assigned, so a default-built face fills the candidate's place in the
    // packing call.
    HSSI_FACE no_face;
    HSSI_SLOT_BLOCK_LIST blocks;
    const bool packed = HSSI_STRIP_FIT(*strip, m_run).pack_slot_blocks(&no_face, blocks);
    // The positions are assigned only after a successful packing; the short circuit leaves the
    // run's positions alone otherwise.
    const bool result = packed && HSSI_STRIP_FIT(*strip, m_run).assign_block_positions(blocks);
    // The caller owns the blocks, whether or not the packing succeeded. They are freed only here,
    // after the position step has read them.
    hssi_delete_slot_blocks(blocks);
    return result;
}

// Each round collects one key's groups, positions them and merges the outcome into the layout. A
// failed key does not stop the loop, so the later keys are still tried.
bool HSSI_DETAIL_FLOORPLAN::position_groups_by_key(STRIP_LAYOUT& layout) {
    bool failed = false;
    layout.block_used.assign(layout.strip->sub_sets().size(), false);
    size_t i = 0;
    for (const auto& [key, key_usage] : layout.usage_by_key) {
        std::vector<HSSI_XCVR_GROUP*> list;
        HSSI_STRIP_FIT(*layout.strip, m_run).collect_face_groups(list, key);
        std::stable_sort(list.begin(), list.end(), hssi_strip_group_less);
        // Interleaving follows the sort, because it keeps the sorted order within the clocked and
        // the plain groups. Counting mode uses the sorted list as it is.
        if (layout.fixed) hssi_interleave_clocked_groups(list);
        KEY_POSITIONS positions;
        // Past the first two keys no half is chosen: the whole strip is searched.
        const HSSI_STRIP_HALF choice = i < layout.half_choice.size() ? layout.half_choice[i] : HSSI_STRIP_HALF::WHOLE;
        if (!position_key_groups(layout, list, choice, positions)) failed = true;
        if (!layout.keep_key_positions(positions)) failed = true;
        ++i;
    }
    // Failures count only in search mode. In counting mode the strip passes with the positions
    // that could be kept.
    if (failed && layout.fixed) return false;
    // With nothing gathered, the positions and groups already in the run state are left as they
    // were.
    if (!layout.all_positions.empty()) {
        m_run.set(layout.strip).positions = std::move(layout.all_positions);
        m_run.set(layout.strip).positioned_groups = std::move(layout.all_groups);
    }
    return true;
}

// Positions each group and right after it the groups that share with it. In search mode the groups
// claim slots in the layout; in counting mode they only advance the key's counter.
bool HSSI_DETAIL_FLOORPLAN::position_key_groups(STRIP_LAYOUT& layout, const std::vector<HSSI_XCVR_GROUP*>& list,
                                                HSSI_STRIP_HALF choice, KEY_POSITIONS& key) {
    HSSI_CHANNEL_SET* strip = layout.strip;
    for (HSSI_XCVR_GROUP* group : list) {
        // A group may already be in `done` because it was placed as the sharing partner of an
        // earlier one.
        if (layout.done.count(group) != 0 || m_run.group(group).mark) continue;
        if (hssi_is_lone_rx_group(group) &&
            HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() != HSSI_FAMILY_MODE_SIX_STRIPS) {
            // The -1 keeps the two lists parallel while the group takes no slot and leaves the
            // counter unchanged.
            key.positions.push_back(-1);
            key.groups.push_back(group);
            continue;
        }
        if (layout.usage_by_key.size() > 1) {
            auto lock = layout.locks.find(hssi_group_pma_aux_key(group));
            if (lock != layout.locks.end()) key.hint = lock->second;
        }
        layout.done.insert(group);
        // The group joins `key.groups` only after this call, because the counting reads the back
        // of that list as the previous group. Appending first would compare the group with itself.
        update_positions_from_existing_locations(strip, group, key.counter, key.positions, false, layout.slots_fit,
                                                 key.groups, layout.slots, layout.fixed, choice);
        key.groups.push_back(group);
        // Sharing partners are placed directly behind the group as followers, which in counting
        // mode skips the triplet alignment and the PLL comparison.
        auto sharing = m_run.groups_by_key().find(static_cast<uint32_t>(group->sort_key()));
        if (sharing != m_run.groups_by_key().end()) {
            for (HSSI_XCVR_GROUP* other : sharing->second) {
                if (other == group || layout.done.count(other) != 0) continue;
                layout.done.insert(other);
                update_positions_from_existing_locations(strip, other, key.counter, key.positions, true,
                                                         layout.slots_fit, key.groups, layout.slots, layout.fixed,
                                                         choice);
                key.groups.push_back(other);
            }
        }
        // One test covers both modes: counting runs past the last slot, and a failed search sets
        // the counter to twice the slot count.
        if (key.counter > layout.slot_count) {
            if (!key.positions.empty()) {
                key.positions.pop_back();
                key.groups.pop_back();
            }
            return false;
        }
    }
    return true;
}

// Merges one key's result. A sole key, or a strip without sub-sets, takes the strip as it is;
// otherwise the key takes the first unused block that is large enough and agrees with its hint.
bool HSSI_DETAIL_FLOORPLAN::STRIP_LAYOUT::keep_key_positions(KEY_POSITIONS& key) {
    const size_t keys = usage_by_key.size();
    // A strip of its own channels has no blocks to share out: its keys share the whole strip.
    if (keys == 1 || strip->sub_sets().empty()) {
        // An overfull counter rejects the key only in search mode; counted positions are kept even
        // then.
        if (key.counter > slot_count && fixed) return false;
        all_positions.insert(all_positions.end(), key.positions.begin(), key.positions.end());
        all_groups.insert(all_groups.end(), key.groups.begin(), key.groups.end());
        return true;
    }
    for (size_t j = 0; j < keys && j < strip->sub_sets().size(); ++j) {
        // A block of 24 channels holds 12 slots, so a counter of 14 passes it over. After a
        // successful search the counter is still 0 and the size test holds.
        if (block_used[j] || strip->sub_sets()[j]->channel_count() / 2 < key.counter) continue;
        // A key locked to a half takes that half's block only.
        const bool block_of_hint =
            (j == 0 && key.hint == HSSI_STRIP_HALF::FIRST) || (j == 1 && key.hint == HSSI_STRIP_HALF::SECOND);
        if (key.hint != HSSI_STRIP_HALF::WHOLE && !block_of_hint) continue;
        // Each key counts from 0, so positions in the second block must be moved behind the first:
        // with 24 channels there, position 3 becomes 15. Searched positions already refer to the
        // whole strip.
        if (j == 1 && !fixed) {
            const int32_t offset = strip->sub_sets().front()->channel_count() / 2;
            // A lone RX group's -1 stays "no position".
            for (int32_t& position : key.positions)
                if (position >= 0) position += offset;
        }
        all_positions.insert(all_positions.end(), key.positions.begin(), key.positions.end());
        all_groups.insert(all_groups.end(), key.groups.begin(), key.groups.end());
        block_used[j] = true;
        return true;
    }
    return false;
}

namespace {

// Counting mode: the group's start follows the groups before it; a group that needs PLL positions of
// its own, or another key's group, starts at the next triplet.
void count_group_position(const HSSI_XCVR_GROUP* group, const HSSI_RESOURCE_USAGE& usage, int32_t& counter,
                          std::vector<int32_t>& positions, bool follower, bool slots_fit,
                          const std::vector<HSSI_XCVR_GROUP*>& positioned) {
    const int32_t width = usage.m_tx_channels;
    // The first group, and a follower that shares with the group before it, start exactly at the
    // counter without alignment.
    if (counter == 0 || follower || positioned.empty()) {
        positions.push_back(counter);
        counter += width;
        return;
    }
    const HSSI_XCVR_GROUP* last = positioned.back();
    // Only the group directly before is compared, not everything in the bank.
    const HSSI_RESOURCE_USAGE previous = last->demand();
    // Two neighbours clash when together they need more than two PLLs of one kind: a group with
    // one CDR PLL after a group with two gives three.
    const bool pll_clash = usage.m_cdr_plls + previous.m_cdr_plls > 2 || usage.m_lc_plls + previous.m_lc_plls > 2 ||
                           usage.cmu_fplls() + previous.cmu_fplls() > 2;
    const bool plain = usage.m_cdr_plls == 0 && !pll_clash && !slots_fit;
    if (group->sort_key() != last->sort_key() || !plain) {
        // Rounds up to a multiple of three: 7 becomes 9, while 6 stays. A group that is not plain
        // then moves from 9 to 12, but stays at 9 if its PLL positions are odd in number and
        // nothing clashes.
        counter = (counter + 2) / 3 * 3;
        // A group that needs PLL positions starts a bank of six, unless an odd demand fits the half.
        if (!plain && counter % 6 == 3 && !(usage.pll_positions() % 2 == 1 && !pll_clash)) counter += 3;
    }
    positions.push_back(counter);
    counter += width;
}

// Channels of the strip that already hold a cell keep their slots from the search.
void reserve_occupied_strip_slots(const HSSI_CHANNEL_SET* strip, HSSI_STRIP_SLOTS& slots) {
    const int32_t slot_count = static_cast<int32_t>(slots.size());
    if (strip->channels().empty() || slot_count <= 0) return;
    // With 48 channels and 24 slots, each slot covers two channels, so channel 5 belongs to slot
    // 2. Fewer channels than slots gives 0, and the loop does not run, which also avoids dividing
    // by zero.
    const int32_t per_slot = static_cast<int32_t>(strip->channels().size()) / slot_count;
    for (int32_t j = 0; per_slot > 0 && j < static_cast<int32_t>(strip->channels().size()); ++j) {
        const FPP_LOCATION* location = strip->channels()[static_cast<size_t>(j)]->location();
        if (location == nullptr || location->get_cells().empty()) continue;
        const int32_t slot = j / per_slot;
        // The bound matters when the division leaves a remainder: 50 channels on 24 slots put
        // channels 48 and 49 at slot 24, past the end. A slot already occupied keeps its record.
        if (slot < slot_count && !slots[static_cast<size_t>(slot)].occupied()) {
            slots[static_cast<size_t>(slot)].reserved = true;
            hssi_debug_trace("%d is updated to locked", j);
        }
    }
}

}  // namespace

// Slot-search mode: one group's search for a start among the strip's free slots in [lo, end).
struct HSSI_DETAIL_FLOORPLAN::SLOT_SEARCH {
    const HSSI_CHANNEL_SET* strip;
    const HSSI_XCVR_GROUP* group;
    // A reference to the layout's slots: an accepted start writes into them and so affects every
    // later search on the strip.
    HSSI_STRIP_SLOTS& slots;
    HSSI_RESOURCE_USAGE usage;
    // Must stay declared before `end`, which is initialised from it; members are initialised in
    // declaration order.
    int32_t slot_count;
    int32_t width;
    // `lo` and `end` limit where a group may start. Its last slot may lie beyond `end`, but not
    // beyond the slot count in the normal search.
    int32_t lo = 0;
    int32_t end;
    bool pam4;
    bool gt;
    bool bonded;
    bool has_mcgb;
    int32_t key;
    // Stays empty unless the strip has its own channels and the group at least two master CGBs; an
    // empty list switches off the run alignment in rejects().
    std::vector<int32_t> runs;

    // The group must have at least one channel, since the GT flag is read from the first.
    SLOT_SEARCH(const HSSI_CHANNEL_SET* strip_, const HSSI_XCVR_GROUP* group_, HSSI_STRIP_SLOTS& slots_,
                const HSSI_RESOURCE_USAGE& usage_)
        : strip(strip_), group(group_), slots(slots_), usage(usage_), slot_count(static_cast<int32_t>(slots_.size())),
          width(usage_.m_tx_channels), end(slot_count),
          pam4(std::any_of(group_->xcvr_channels().begin(), group_->xcvr_channels().end(),
                           [](const HSSI_XCVR_CHANNEL* c) { return c->bonding_flag() != 0; })),
          gt(group_->xcvr_channels().front()->flags().gt_channel), bonded(group_->is_bonded()),
          has_mcgb(!group_->master_cgbs().empty()), key(group_->sort_key()) {
        if (!strip->channels().empty() && group->master_cgbs().size() >= 2) group->collect_pll_runs(runs);
    }

    // Whether the group may not start at slot f.
    bool rejects(int32_t f) const;
    // The bank's PLLs, with the group's, exceed what the bank has.
    bool over_bank_budget(int32_t f) const;
    // The first start the search accepts, with the group's records in its slots; false when none.
    bool take_first_start(std::vector<int32_t>& positions);
    // A clocked group at the start of its range anyway, around what is there already; false when the
    // range is too short.
    bool place_at_range_start(std::vector<int32_t>& positions);
};

bool HSSI_DETAIL_FLOORPLAN::SLOT_SEARCH::rejects(int32_t f) const {
    // With a bonding flag on any channel, the group may start on even slots only.
    if (pam4 && f % 2 != 0) return true;
    // A group whose first channel is GT starts on a triplet boundary: 0, 3, 6 and so on.
    if (gt && f % 3 != 0) return true;
    // On these strip types, a group of up to six without a master CGB must stay inside one bank of
    // six. Width 4 may start at slot 2 (slots 2 to 5) but not at 4, where it would reach slot 7.
    if (strip->type() < HSSI_STRIP_TYPE::XCVR && !has_mcgb && width <= 6 && f / 6 != (f + width - 1) / 6) return true;
    // Adjacent slots need not have consecutive channel numbers. A bonded group is accepted only if
    // the numbers at its two ends differ by exactly width - 1, and both channels must exist.
    if (strip->type() >= HSSI_STRIP_TYPE::XCVR && bonded) {
        const HSSI_XCVR_CHANNEL* a = hssi_strip_channel_at(strip, f);
        const HSSI_XCVR_CHANNEL* b = hssi_strip_channel_at(strip, f + width - 1);
        if (a == nullptr || b == nullptr || hssi_channel_number(b) - hssi_channel_number(a) != width - 1) return true;
    }
    for (int32_t s = f; s < f + width; ++s)
        if (hssi_slot_occupied(slots, s)) return true;
    // The first run has to end on a bank boundary: a run of 4 allows starts at 2, 8, 14 and so on.
    if (!runs.empty() && runs.front() >= 1 && (f + runs.front()) % 6 != 0) return true;
    // A triplet is not shared across sort keys. A start at 4 checks slot 3 in the same triplet; a
    // start at 3 has its predecessor in another triplet and skips the check.
    if (f > 0 && (f - 1) / 3 == f / 3) {
        const HSSI_XCVR_CHANNEL* before = hssi_slot_channel(slots, f - 1);
        if (before != nullptr && before->group() != nullptr && before->group()->sort_key() != key) return true;
    }
    // The same rule for the slot behind the group, when it lies in the triplet of the start: start
    // 3 with width 2 checks slot 5.
    if (f + width < slot_count && (f + width) / 3 == f / 3) {
        const HSSI_XCVR_CHANNEL* after = hssi_slot_channel(slots, f + width);
        if (after != nullptr && after->group() != nullptr && after->group()->sort_key() != key) return true;
    }
    return over_bank_budget(f);
}

bool HSSI_DETAIL_FLOORPLAN::SLOT_SEARCH::over_bank_budget(int32_t f) const {
    // Rounds down to the bank's first slot: a start at 8 gives 6, and the slots 6 and 7 are then
    // examined.
    const int32_t bank = f / 6 * 6;
    if (hssi_slot_channel(slots, bank) == nullptr) return false;
    HSSI_RESOURCE_USAGE budget = usage;
    std::set<const HSSI_XCVR_GROUP*> counted;
    for (int32_t j = bank; j < f; ++j) {
        const HSSI_XCVR_CHANNEL* record = hssi_slot_channel(slots, j);
        if (record == nullptr || record->group() == nullptr) continue;
        const HSSI_XCVR_GROUP* neighbour = record->group();
        // The set makes a neighbour spanning several slots count once. Bonded neighbours and those
        // with a master CGB do not add their demand.
        if (!neighbour->is_bonded() && neighbour->master_cgbs().empty() && counted.insert(neighbour).second)
            budget.accumulate(neighbour->demand());
        // A neighbour without PLL slots of its own that covers the middle of a triplet, such as
        // slot 1 or 4, costs the bank one CDR PLL.
        if (j % 3 == 1 && hssi_group_pll_slots(neighbour) == 0) ++budget.m_cdr_plls;
    }
    return budget.m_cdr_plls > 2 || budget.m_lc_plls > 2 || budget.cmu_fplls() > 2;
}

bool HSSI_DETAIL_FLOORPLAN::SLOT_SEARCH::take_first_start(std::vector<int32_t>& positions) {
    for (int32_t f = lo; f < end; ++f) {
        // Later starts would only reach further past the strip, so the search can end here.
        if (f + width > slot_count) break;
        if (rejects(f)) continue;
        positions.push_back(f);
        int32_t s = f;
        for (HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
            if (s >= slot_count) break;
            slots[static_cast<size_t>(s++)].channel = record;
        }
        // Slots of the width beyond the group's channel records are reserved, so no later group
        // starts there: width 4 with 3 channels reserves the fourth slot.
        for (; s < f + width && s < slot_count; ++s) slots[static_cast<size_t>(s)].reserved = true;
        return true;
    }
    return false;
}

bool HSSI_DETAIL_FLOORPLAN::SLOT_SEARCH::place_at_range_start(std::vector<int32_t>& positions) {
    // Walks from the range start until enough free slots have been passed. With slot 1 occupied,
    // width 3 from slot 0 ends at 4 and uses slots 0, 2 and 3.
    int32_t run_end = lo;
    for (int32_t need = width; need > 0 && run_end < end; ++run_end)
        if (!hssi_slot_occupied(slots, run_end)) --need;
    int32_t run_free = 0;
    for (int32_t s = lo; s < run_end; ++s)
        if (!hssi_slot_occupied(slots, s)) ++run_free;
    // Nothing has been written so far, so a range that is too short leaves the slots and positions
    // unchanged.
    if (run_free < width) return false;
    // The recorded start is the start of the range, even when that slot itself is occupied and the
    // first channel lands further on.
    positions.push_back(lo);
    size_t next = 0;
    for (int32_t s = lo; s < run_end; ++s) {
        if (hssi_slot_occupied(slots, s)) continue;
        if (next < group->xcvr_channels().size())
            slots[static_cast<size_t>(s)].channel = group->xcvr_channels()[next++];
        else
            slots[static_cast<size_t>(s)].reserved = true;
    }
    return true;
}

void HSSI_DETAIL_FLOORPLAN::set_slot_search_range(SLOT_SEARCH& search, HSSI_STRIP_HALF pma_aux_index) {
    const int32_t half = half_boundary(search.strip, search.slot_count);
    // FIRST limits the starts to slots below the boundary and SECOND to slots from it on; WHOLE
    // keeps the full strip.
    if (pma_aux_index == HSSI_STRIP_HALF::FIRST)
        search.end = half;
    else if (pma_aux_index == HSSI_STRIP_HALF::SECOND)
        search.lo = half;
    // A negative mean means there is no reference-clock position to search near, and the range
    // stays as the half set it.
    const int32_t mean_y = m_run.group(search.group).refclk_mean_y;
    if (mean_y < 0) return;
    // A group whose reference clock is located starts its search at the bank nearest the pins.
    const HSSI_CHANNEL_SET* strip = search.strip;
    const HSSI_XCVR_CHANNEL* first = strip->channel_count() > 0 ? hssi_strip_channel_at(strip, 0) : nullptr;
    const int32_t x = first != nullptr && first->location() != nullptr ? first->location()->x() : 0;
    const FPP_LOCATION* nearest = m_checker.find_nearest_tx_channel_location(x, mean_y);
    // Rounds the channel index down to its bank: index 17 gives 12. A group of 4 channels then
    // ends at 16, and if that exceeds `end` the search starts from 0.
    const int32_t base = m_checker.get_channel_index(nearest) / 6 * 6;
    const int32_t last = base + static_cast<int32_t>(search.group->xcvr_channels().size());
    search.lo = search.end < last ? 0 : base;
    if (hssi_slot_occupied(search.slots, search.lo) || hssi_slot_occupied(search.slots, last - 1)) search.lo = 0;
}

void HSSI_DETAIL_FLOORPLAN::update_positions_from_existing_locations(HSSI_CHANNEL_SET* strip, HSSI_XCVR_GROUP* group,
                                                                     int32_t& counter, std::vector<int32_t>& positions,
                                                                     bool follower, bool slots_fit,
                                                                     std::vector<HSSI_XCVR_GROUP*>& positioned,
                                                                     HSSI_STRIP_SLOTS& slots, bool fixed,
                                                                     HSSI_STRIP_HALF pma_aux_index) {
    HSSI_RESOURCE_USAGE usage;
    group->compute_resource_usage(usage);
    // Counting neither reads nor marks slots; only the counter and the positions change.
    if (!fixed) {
        count_group_position(group, usage, counter, positions, follower, slots_fit, positioned);
        return;
    }

    hssi_debug_printf(2, "%s", "Update position  with existing location");
    // Done before every search and harmless to repeat, since slots already occupied are skipped.
    reserve_occupied_strip_slots(strip, slots);
    SLOT_SEARCH search(strip, group, slots, usage);
    set_slot_search_range(search, pma_aux_index);
    if (search.take_first_start(positions)) return;
    // Only a clocked group on an XCVR strip may still go at the start of its range.
    const bool last_resort = !((!search.has_mcgb && strip->type() != HSSI_STRIP_TYPE::XCVR) || search.bonded);
    // The fallback needs a group that is not bonded and that has a master CGB or lies on an XCVR
    // strip. If it fails too, the doubled slot count tells position_key_groups that no start was
    // found.
    if (!last_resort || !search.place_at_range_start(positions)) counter = 2 * search.slot_count;
}

namespace {

// A group with the master-source flag but no hard IP starts one or two slots into its three.
int32_t pipe_shift(const HSSI_XCVR_GROUP* group, int32_t position) {
    if (!group->flags().master_source_found || group->flags().hard_ip) return position;
    // Master channel indexes 0 to 2 shift the start by one slot, 3 to 5 leave it, and 6 to 8 shift
    // it by two.
    const int32_t c = group->master_channel_index() / 3;
    if (c == 0) return position + 1;
    if (c == 2) return position + 2;
    return position;
}

int32_t ksmm_marked(const HSSI_XCVR_GROUP* group) { return group->count_marked_channels(); }

bool first_has_pll(const HSSI_XCVR_GROUP* group) {
    return !group->xcvr_channels().empty() && !group->xcvr_channels().front()->pll_cells().empty();
}

bool six_strips() {
    return HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_SIX_STRIPS;
}

// Both lists grow in one place, so a position always has its group at the same index.
void record_position(HSSI_CHECK_RUN_STATE::SET_RUN& mine, HSSI_XCVR_GROUP* group, int32_t position) {
    mine.positioned_groups.push_back(group);
    mine.positions.push_back(position);
}

// Takes a 64-bit index because callers double a position first, and returns null outside the
// strip, which ends the callers' loops.
const HSSI_XCVR_CHANNEL* block_strip_channel_at(const HSSI_CHANNEL_SET* strip, int64_t i) {
    return i >= 0 && i < strip->channel_count() ? strip->get_channel(static_cast<int32_t>(i)) : nullptr;
}

// Blocks that share a reference clock with the block before them move up next to it.
void order_blocks_by_shared_atom(std::vector<HSSI_SLOT_BLOCK*>& blocks) {
    // Written as k + 1 < size because size - 1 would wrap around for an empty list. The last block
    // has nothing behind it to swap with.
    for (size_t k = 1; k + 1 < blocks.size(); ++k) {
        bool shared_atom = false;
        bool shared_pll = false;
        uint32_t slots = 0;
        hssi_slot_blocks_can_merge(blocks[k - 1], blocks[k], shared_atom, shared_pll, slots);
        if (shared_atom) continue;
        // The scan runs from the back and goes on after a swap, so of several matching blocks the
        // one nearest to k ends up at k.
        for (size_t j = blocks.size() - 1; j > k; --j) {
            hssi_slot_blocks_can_merge(blocks[k - 1], blocks[j], shared_atom, shared_pll, slots);
            if (shared_atom) std::swap(blocks[k], blocks[j]);
        }
    }
}

void split_blocks(const std::vector<HSSI_SLOT_BLOCK*>& blocks, std::vector<HSSI_SLOT_BLOCK*>& gt_blocks,
                  std::vector<HSSI_SLOT_BLOCK*>& odd_blocks, std::vector<HSSI_SLOT_BLOCK*>& plain_blocks) {
    for (HSSI_SLOT_BLOCK* block : blocks) {
        if (block == nullptr) continue;
        // GT is tested first, so a GT block with an odd slot count is laid out with the GT blocks.
        if (block->m_gt != 0)
            gt_blocks.push_back(block);
        else if (block->m_slots % 2 != 0)
            odd_blocks.push_back(block);
        else
            plain_blocks.push_back(block);
    }
}

// In pairs of channels: where the strip's GT channels begin.
int32_t gt_start(const HSSI_CHANNEL_SET* strip) {
    const int32_t count_all = strip->channel_count();
    for (int32_t i = 0; i < count_all; ++i) {
        const HSSI_XCVR_CHANNEL* c = strip->get_channel(i);
        // A first GT channel at index 30 gives position 15.
        if (c != nullptr && c->flags().gt_channel) return i / 2;
    }
    // Without GT channels the area begins at the end of the strip, so positions inside the strip
    // lie before it.
    return count_all / 2;
}

// Six-strip family: the first start from `a` on whose channels give the block `wanted` usable ones
// without a gap of more than two channel numbers.
int32_t gt_run_start(const HSSI_CHANNEL_SET* strip, int32_t a, int32_t wanted) {
    while (a < strip->channel_count() / 2) {
        int32_t counted = 0;
        int32_t previous = -1;
        bool broken = false;
        // Only two of three channel numbers are usable, so 4 wanted channels may take up to 6
        // steps.
        const int32_t limit = wanted * 3 / 2;
        for (int32_t step = 0; counted < wanted && step < limit; ++step) {
            const HSSI_XCVR_CHANNEL* c = block_strip_channel_at(strip, 2 * static_cast<int64_t>(a) + 2 * step);
            if (c == nullptr) break;
            int32_t number = hssi_channel_number(c);
            if (number % 3 == 2) continue;
            // Channel numbers restart within a bank of six: after 4, number 0 is read as 6, a gap
            // of 2 that is still accepted. From 1 to 4 the gap is 3 and breaks the run.
            if (previous >= 0 && number < previous) number += 6;
            if (previous >= 0 && number - previous > 2) {
                broken = true;
                break;
            }
            previous = number;
            ++counted;
        }
        if (!broken && counted >= wanted) break;
        ++a;
    }
    // When no start qualifies, the loop has advanced to the end of the strip and that position is
    // returned.
    return a;
}

// The end of the GT blocks' positions.
int32_t position_gt_blocks(const HSSI_CHANNEL_SET* strip, const std::vector<HSSI_SLOT_BLOCK*>& gt_blocks, int32_t start,
                           HSSI_CHECK_RUN_STATE::SET_RUN& mine) {
    int32_t a = start;
    for (HSSI_SLOT_BLOCK* block : gt_blocks) {
        // A strip of 48 channels needs no search for a start; its blocks follow each other
        // directly.
        if (strip->channel_count() != 48) {
            int32_t wanted = 0;
            for (const HSSI_XCVR_GROUP* group : block->m_groups) wanted += tx_count(group);
            if (six_strips()) a = gt_run_start(strip, a, wanted);
        }
        for (HSSI_XCVR_GROUP* group : block->m_groups) {
            record_position(mine, group, a);
            a += tx_count(group);
            // On this family a group spans half as many positions again as it has TX channels,
            // matching the skipped third number: 4 channels advance by 6.
            if (six_strips()) a += tx_count(group) / 2;
        }
        // Moves on in triplets to the next GT channel for the following block, or stops at the end
        // of the strip.
        for (;;) {
            const HSSI_XCVR_CHANNEL* c = block_strip_channel_at(strip, 2 * static_cast<int64_t>(a));
            if (c == nullptr || c->flags().gt_channel) break;
            a += 3;
        }
    }
    return a;
}

// The count after the plain blocks, which start at `count`.
int32_t position_plain_blocks(const std::vector<HSSI_SLOT_BLOCK*>& plain_blocks, int32_t count, int32_t start,
                              int32_t gt_end, HSSI_CHECK_RUN_STATE::SET_RUN& mine) {
    for (HSSI_SLOT_BLOCK* block : plain_blocks) {
        // A block owns three positions per slot: 2 slots from 6 end at 12. The next block starts
        // there, however far the groups reached.
        const int32_t end = count + 3 * block->m_slots;
        int32_t o = count;
        for (HSSI_XCVR_GROUP* group : block->m_groups) {
            if (group->master_cgbs().size() >= 2) {
                std::vector<int32_t> runs;
                const int32_t b = group->collect_pll_runs(runs);
                const int32_t run0 = runs.empty() ? 0 : runs[0];
                const int32_t run1 = runs.size() > 1 ? runs[1] : 0;
                // Makes the first run end on a bank boundary: from o = 6 with a run of 4 the start
                // is 6 - 4 + 6 = 8, and the run ends at 12.
                if (run0 != 0) o = o / 6 * 6 - run0 + 6;
                record_position(mine, group, o);
                // The two outer runs count at their own length and the rest as full banks of six:
                // b = 3 with runs 4 and 2 advances by 4 + 2 + 6 = 12.
                o += run0 + run1 + 6 * (b - (run0 != 0 ? 1 : 0) - (run1 != 0 ? 1 : 0));
                continue;
            }
            o = pipe_shift(group, o);
            record_position(mine, group, o);
            o += hssi_group_pll_slots(group) + static_cast<int32_t>(group->xcvr_channels().size()) - ksmm_marked(group);
            if (!first_has_pll(group))
                block->m_slots = static_cast<uint16_t>(block->m_slots + group->xcvr_channels().size() / 3);
            if (o >= end) break;
        }
        count = end;
        // A count that has reached the GT area jumps behind it; an end off the bank boundary moves
        // on by three, such as 15 to 18.
        if (count >= start && count < gt_end) count = gt_end + (gt_end % 6 != 0 ? 3 : 0);
    }
    return count;
}

void position_odd_blocks(const std::vector<HSSI_SLOT_BLOCK*>& odd_blocks, int32_t count, int32_t start, int32_t gt_end,
                         HSSI_CHECK_RUN_STATE::SET_RUN& mine) {
    for (HSSI_SLOT_BLOCK* block : odd_blocks) {
        // The next block is measured from here, not from where the last group ended.
        const int32_t base = count;
        // When the block starts inside a triplet and its first group needs more than three
        // positions, the second group goes first.
        if (block->m_groups.size() > 1 && count % 3 != 0 && block->m_slots > 1) {
            const HSSI_XCVR_GROUP* first = block->m_groups.front();
            if (first->master_cgbs().empty() &&
                hssi_group_pll_slots(first) + static_cast<int32_t>(first->xcvr_channels().size()) > 3)
                std::swap(block->m_groups[0], block->m_groups[1]);
        }
        for (HSSI_XCVR_GROUP* group : block->m_groups) {
            count = pipe_shift(group, count);
            record_position(mine, group, count);
            count +=
                static_cast<int32_t>(group->xcvr_channels().size()) + hssi_group_pll_slots(group) - ksmm_marked(group);
            // Growing the block here must precede the new count below: a block of 1 slot with a
            // 6-channel group grows to 3 slots and takes 9 positions.
            if (!first_has_pll(group))
                block->m_slots = static_cast<uint16_t>(block->m_slots + group->xcvr_channels().size() / 3);
        }
        count = base + 3 * block->m_slots;
        if (count >= start) count = std::max(count, gt_end);
    }
}

}  // namespace

bool HSSI_STRIP_FIT::assign_block_positions(std::vector<HSSI_SLOT_BLOCK*>& blocks) const {
    HSSI_CHECK_RUN_STATE::SET_RUN& mine = m_run.set(&m_strip);
    // Must precede the split, which keeps the order of the blocks within each list.
    order_blocks_by_shared_atom(blocks);
    std::vector<HSSI_SLOT_BLOCK*> gt_blocks;
    std::vector<HSSI_SLOT_BLOCK*> odd_blocks;
    std::vector<HSSI_SLOT_BLOCK*> plain_blocks;
    split_blocks(blocks, gt_blocks, odd_blocks, plain_blocks);
    const int32_t start = gt_start(&m_strip);
    // GT blocks come first because the other two steps need the end of the GT area. Without GT
    // blocks that end equals `start`, and the jumps over the area change nothing.
    const int32_t gt_end = position_gt_blocks(&m_strip, gt_blocks, start, mine);
    const int32_t count = position_plain_blocks(plain_blocks, gt_blocks.empty() ? 0 : gt_end, start, gt_end, mine);
    position_odd_blocks(odd_blocks, count, start, gt_end, mine);
    return true;
}
