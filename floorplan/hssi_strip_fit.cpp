/*
 * Tests whether a strip can take one more face, and counts what its assigned faces already demand.
 * The test lists the face among the strip's faces in the shared run state for a moment, adds up
 * the demand of the groups there, takes the face off again and then runs through the refusals from
 * cheap to costly. When PLL positions are tight, slot packing or the PLL-sharing count decides
 * whether the shortfall can be made up. The face list is changed even though the methods are
 * const, so code that reads it during the test sees the trial face too.
 */
#include "floorplan/hssi_strip_fit.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_slot_block.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_place.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Plain faces go to strips of plain or MK channels; an M3 duplex face needs an HSSI_XCVR strip and a
// Y4410C face a Y44 strip.
bool strip_takes_family(HSSI_STRIP_TYPE type, HSSI_FACE_FAMILY family) {
    switch (family) {
    case HSSI_FACE_FAMILY::PLAIN:
        return type == HSSI_STRIP_TYPE::PLAIN || type == HSSI_STRIP_TYPE::MK || type == HSSI_STRIP_TYPE::MK2;
    case HSSI_FACE_FAMILY::M3_DUPLEX:
        return type == HSSI_STRIP_TYPE::XCVR;
    case HSSI_FACE_FAMILY::Y4410C:
        return type == HSSI_STRIP_TYPE::Y44;
    }
    return false;
}

// Removes the face's last entry from the list on every way out of the test.
struct FACE_ENTRY {
    std::vector<HSSI_FACE*>& faces;
    HSSI_FACE* face;
    // Cleared by the first removal, so an explicit remove() followed by the destructor takes out
    // one entry, not two.
    bool present = true;
    FACE_ENTRY(std::vector<HSSI_FACE*>& list, HSSI_FACE* f) : faces(list), face(f) { faces.push_back(face); }
    ~FACE_ENTRY() { remove(); }
    FACE_ENTRY(const FACE_ENTRY&) = delete;
    FACE_ENTRY& operator=(const FACE_ENTRY&) = delete;
    void remove() {
        if (!present) return;
        present = false;
        // The search runs from the back, so an entry the face already had earlier in the list
        // stays. With {A, B, A} the hit is the last A, and next(last).base() is the forward
        // iterator to that same element, which erase needs.
        auto last = std::find(faces.rbegin(), faces.rend(), face);
        if (last != faces.rend()) faces.erase(std::next(last).base());
    }
};

// The Y4410C face's channel must go on the strip's first channel: tried under a check-point that is
// undone, so the placer is left as it was.
bool y4410c_fits(const HSSI_CHANNEL_SET& strip, const std::vector<HSSI_FACE*>& strip_faces, const HSSI_FACE& face) {
    // The list already holds the trial entry, so a size of one means the strip had no other face.
    if (strip_faces.size() != 1 || face.groups().size() != 1) return false;
    const HSSI_XCVR_GROUP* group = face.groups().front();
    FPP_CELL* cell = group->xcvr_channels().empty() ? nullptr : group->xcvr_channels().front()->cell();
    const HSSI_XCVR_CHANNEL* first = strip.channel_count() > 0 ? strip.get_channel(0) : nullptr;
    FPP_LOCATION* location = first != nullptr ? first->location() : nullptr;
    if (cell == nullptr) return false;
    FPP_CHECKPOINT checkpoint;
    // A cell that already has a location is refused rather than moved.
    if (cell->location() != nullptr) return false;
    const bool placed = fpp_place_simple(cell, location, nullptr);
    checkpoint.undo();
    return placed;
}

// The order of the PLL-sharing count: by sort key; within a key plain RX groups last, then hard-IP
// groups first, then bonded groups first, then larger unbonded groups first.
auto sharing_rank(const HSSI_XCVR_GROUP* g) {
    // Smaller tuples sort first. Once a group is decided as plain RX or hard IP, the later fields
    // are zero, so such groups tie and keep their order under the stable sort.
    const int32_t rx = g->kind() == HSSI_CHANNEL_KIND::RX ? 1 : 0;
    const int32_t hip = rx != 0 ? 0 : (g->flags().hard_ip ? 0 : 1);
    const bool decided = rx != 0 || hip == 0;
    const int32_t bonded = decided ? 0 : (g->is_bonded() ? 0 : 1);
    // The size is made signed before it is negated, since an unsigned value would wrap. Unbonded
    // groups of 4 and 2 channels give -4 and -2, so the larger comes first.
    const int64_t size = decided || bonded == 0 ? 0 : -static_cast<int64_t>(g->xcvr_channels().size());
    return std::make_tuple(g->sort_key(), rx, hip, bonded, size);
}

}  // namespace

bool HSSI_STRIP_FIT::face_fits(HSSI_FACE* face, const GROUPS_RULE& m3_strip_accepts_groups) const {
    const HSSI_CHANNEL_SET& strip = m_strip;
    std::vector<HSSI_FACE*>& faces = m_run.set(&strip).faces;
    const HSSI_FACE_FAMILY fam = face->get_fam_type();
    hssi_debug_trace("strip %d  face %d", static_cast<int>(strip.type()), static_cast<int>(fam));
    if (!strip_takes_family(strip.type(), fam)) return false;

    // From here the loops over the strip's faces count the new face as well. Each return before
    // the explicit remove() relies on the destructor to take it out.
    FACE_ENTRY entry(faces, face);
    const bool half = strip.records_in_pairs();
    if (fam == HSSI_FACE_FAMILY::Y4410C) return y4410c_fits(strip, faces, *face);

    uint32_t group_count = 0;
    HSSI_RESOURCE_USAGE total;
    std::map<int32_t, HSSI_RESOURCE_USAGE> by_merge_group;
    std::vector<HSSI_XCVR_GROUP*> block_groups;
    uint32_t named_refclk_groups = 0;
    bool shared = false;
    std::set<FPP_CELL*> seen_plls;
    const HSSI_XCVR_GROUP* first = nullptr;
    for (const HSSI_FACE* each : faces) {
        for (HSSI_XCVR_GROUP* group : each->groups()) {
            ++group_count;
            if (first == nullptr) first = group;
            const HSSI_RESOURCE_USAGE usage = group->demand();
            total.accumulate(usage);
            if (usage.m_tx_channels != 0 || usage.m_rx_channels != 0) {
                if (const HSSI_XCVR_CHANNEL* key = group->key_channel()) {
                    // The first group of a merge group supplies the starting usage. Later ones are
                    // added to it, so each key ends with the sum of its groups.
                    auto [at, made] = by_merge_group.try_emplace(key->pma_aux_merge_group(), usage);
                    if (!made) at->second.accumulate(usage);
                }
            }
            if (group->flags().mhip || group->flags().rsfec) block_groups.push_back(group);
            if (std::any_of(group->xcvr_channels().begin(), group->xcvr_channels().end(),
                            [](const HSSI_XCVR_CHANNEL* c) { return c->flags().named_refclk_input; }))
                ++named_refclk_groups;
            if (!group->xcvr_channels().empty()) {
                // All PLLs of the group are looked up before they are inserted; in a single loop,
                // a PLL listed twice by one channel would pass for one shared between groups. The
                // group's first channel stands for the whole group here.
                for (FPP_CELL* pll : group->xcvr_channels().front()->pll_cells())
                    if (pll != nullptr && seen_plls.count(pll) != 0) shared = true;
                for (FPP_CELL* pll : group->xcvr_channels().front()->pll_cells())
                    if (pll != nullptr) seen_plls.insert(pll);
            }
        }
    }
    // The totals are complete, so the run state is restored before the checks below. The sharing
    // count adds the face by itself.
    entry.remove();

    const HSSI_XCVR_GROUP* candidate = face->groups().empty() ? nullptr : face->groups().front();
    // On a strip without other groups, the first group is the face's own and is compared with
    // itself.
    if (first != nullptr && candidate != nullptr && !first->same_power_requirements(*candidate)) return false;
    if (named_refclk_groups > 1) return false;

    const HSSI_FIT fit = strip.fit_usage(total, half);
    if (fam == HSSI_FACE_FAMILY::M3_DUPLEX) {
        if (fit == HSSI_FIT::NONE) return false;
        // An M3 duplex face is settled here and skips the PLL, packing and sub-set checks below.
        return strip.channel_count() == 24 || m3_strip_accepts_groups(block_groups);
    }

    // The number of three-channel slots. Where records come in pairs, six records make one slot,
    // so 48 paired records or 24 single ones both give 8.
    const uint32_t v = static_cast<uint32_t>(strip.channel_count()) / (half ? 6u : 3u);
    if (fit == HSSI_FIT::NONE && !shared) return false;
    // Deviation: the rule lets PLL sharing or slot packing make up for more LC PLLs or fPLLs than the strip
    // has PLL positions (an LC PLL and an fPLL for every three channels). The total counts a PLL that
    // groups share once: such a face brings more PLLs than the strip has locations for, and goes to
    // another strip.
    const uint64_t positions = strip.pll_positions(half);
    if (total.m_lc_plls > positions || total.cmu_fplls() > positions) return false;
    if ((group_count > 6 && total.pll_positions() > 6) || fit == HSSI_FIT::SHORT_OF_PLL_POSITIONS ||
        (fit == HSSI_FIT::NONE && shared)) {
        // On a strip with channels of its own the packing result is final, and the sub-set pairing
        // below is not reached. The blocks are deleted whether or not the packing succeeded.
        if (!strip.channels().empty()) {
            std::vector<HSSI_SLOT_BLOCK*> blocks;
            const bool packed = pack_slot_blocks(face, blocks);
            hssi_delete_slot_blocks(blocks);
            return packed;
        }
        const uint32_t saved = count_pll_sharing(face, m_run.groups_by_key(), v);
        // Deviation: the rule takes the shortfall as an unsigned difference, which wraps when the demand
        // is within the slots and so refused a side with room for every group (a seventh group and on).
        // A demand within the slots is no shortfall.
        const uint32_t demand = total.pll_positions();
        // With 8 slots and a demand of 10, at least 2 positions must be saved.
        if (demand > v && saved < demand - v) return false;
    }

    const size_t n = strip.sub_sets().size();
    const size_t k = by_merge_group.size();
    if (n == 0) return true;
    if (n < k) return false;
    // With a sub-set to spare, the merge groups are accepted without a check against single
    // sub-sets.
    if (n > k) return true;
    auto pairing_fits = [&](bool reverse) {
        size_t i = 0;
        // The map runs in ascending key order, so with equal counts the lowest key meets the first
        // sub-set, or the last one in reverse. Other pairings are not tried.
        for (const auto& [key, usage] : by_merge_group) {
            const HSSI_CHANNEL_SET* sub_set = strip.sub_sets()[reverse ? n - 1 - i : i];
            if (sub_set->fit_usage(usage, true) == HSSI_FIT::NONE) return false;
            ++i;
        }
        return true;
    };
    return pairing_fits(false) || pairing_fits(true);
}

// Returns how many PLL positions sharing may save, which the caller compares with its shortfall.
// Zero means no saving. The map passed in is the run's own, so pairs recorded here outlast the
// call.
uint32_t HSSI_STRIP_FIT::count_pll_sharing(const HSSI_FACE* face,
                                           std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>>& groups_by_key,
                                           uint32_t slots) const {
    std::vector<HSSI_XCVR_GROUP*> list;
    auto add = [&list](HSSI_XCVR_GROUP* group) {
        if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
    };
    for (const HSSI_FACE* each : m_run.set(&m_strip).faces)
        for (HSSI_XCVR_GROUP* group : each->groups()) add(group);
    for (HSSI_XCVR_GROUP* group : face->groups()) add(group);
    int32_t cdr = 0;
    for (const HSSI_XCVR_GROUP* group : list) cdr += group->count_plls_of_kind(HSSI_PLL_KIND::CDR_PLL);
    std::stable_sort(list.begin(), list.end(), [](const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
        return sharing_rank(a) < sharing_rank(b);
    });

    // Sorting has put equal keys side by side, so counting the changes between neighbours counts
    // the distinct keys.
    size_t runs = 1;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i - 1]->sort_key() != list[i]->sort_key()) ++runs;

    if (runs > 1) {
        uint32_t saved = 0;
        for (size_t k = 1; k < list.size(); ++k) {
            HSSI_XCVR_GROUP* a = list[k - 1];
            HSSI_XCVR_GROUP* b = list[k];
            if (a->sort_key() != b->sort_key()) continue;
            const HSSI_RESOURCE_USAGE ua = a->demand();
            const HSSI_RESOURCE_USAGE ub = b->demand();
            if (ub.m_tx_channels != 0) {
                const uint32_t ma = ua.m_tx_channels % 3;
                const uint32_t mb = ub.m_tx_channels % 3;
                const bool small = static_cast<uint32_t>(ua.m_tx_channels) + ub.m_tx_channels <= 3;
                const bool two_plls =
                    static_cast<uint32_t>(ua.m_lc_plls) + ub.m_lc_plls > 1 || ua.cmu_fplls() + ub.cmu_fplls() > 1;
                // Two groups save a slot when their leftover channels fit in one: 4 and 5 TX
                // channels leave 1 and 2, together 3. Groups of 1 and 2 that bring an LC PLL each
                // do not, because the one slot they would fill would need two.
                if (ua.m_tx_channels != 0 && ma != 0 && mb != 0 && ma + mb <= 3 && !(small && two_plls)) {
                    ++saved;
                    groups_by_key[static_cast<uint32_t>(b->sort_key())] = {a, b};
                    // Steps past the pair, so that b is not matched again with the group after it.
                    ++k;
                }
            } else if (ub.m_rx_channels != 0) {
                saved += ub.pll_positions();
                ++k;
            }
        }
        return saved;
    }
    // With one sort key and no CDR PLL, the answer covers any demand up to three times the slots.
    if (cdr == 0) return 2 * slots;

    // Finds the first group that no longer fits in the slots. With 4 slots and demands of 2, 1 and
    // 2 the sums are 2, 3 and 5, so it is the third. If all fit, the last loop has nothing to do.
    size_t start = list.size();
    uint32_t sum = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i]->demand().pll_positions();
        if (sum > slots) {
            start = i;
            break;
        }
    }
    std::vector<int32_t> free_channels;
    // Channels left over in the last block of six: 4 TX channels leave 2 and 8 leave 4, while a
    // multiple of six counts as 6.
    for (size_t i = 0; i < start; ++i)
        free_channels.push_back(6 - static_cast<int32_t>(list[i]->demand().m_tx_channels % 6));
    std::sort(free_channels.begin(), free_channels.end());
    // Shared by all the remaining groups, so a gap used or passed over for one group is not
    // offered to the next.
    size_t cursor = 0;
    for (size_t i = start; i < list.size(); ++i) {
        const HSSI_RESOURCE_USAGE usage = list[i]->demand();
        const int32_t tx = usage.m_tx_channels;
        if (usage.m_cdr_plls == 1) {
            if (tx == 0) return 0;
            // A group with one CDR PLL needs a gap of exactly 2 for each TX channel beyond the
            // first. With 3 channels and gaps {1, 2, 2}, the 1 is skipped and both 2s are taken.
            for (int32_t counted = 0; counted < tx - 1; ++cursor) {
                if (cursor >= free_channels.size()) return 0;
                if (free_channels[cursor] == 2) ++counted;
            }
        } else if (usage.m_cdr_plls == 0) {
            // Only the channels beyond full blocks of six need gaps, smallest first. A gap is used
            // up whole, even when fewer channels remain than it holds.
            int32_t r = tx % 6;
            while (r > 0 && cursor < free_channels.size()) r -= free_channels[cursor++];
            if (r > 0) return 0;
        }
    }
    return 8;
}

int32_t HSSI_STRIP_FIT::assigned_tx_demand() const {
    HSSI_RESOURCE_USAGE usage;
    // Sums the groups of the faces listed for the strip at the time of the call; an empty list
    // leaves the usage as constructed.
    for (const HSSI_FACE* face : m_run.set(&m_strip).faces)
        for (const HSSI_XCVR_GROUP* group : face->groups()) usage.accumulate(group->demand());
    return usage.m_tx_channels;
}
