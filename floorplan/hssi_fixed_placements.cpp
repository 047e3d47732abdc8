// The fixed placements of a strip: before the strip layout positions its groups, the groups whose place
// is already decided (constrained channels, hard-IP, MHIP and RS-FEC sites, constrained master CGBs) go
// into the strip's slots, their PMA-aux keys are locked to a half, and the rules such fixed layouts can
// break are reported. In the constraints phase those groups are placed as well; each placement is
// committed at once, outside the detail floorplan's check-point.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "floorplan/hssi_detail_floorplan_groups.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

bool hard_ip_or_master_source(const HSSI_XCVR_GROUP* group) {
    return group->flags().hard_ip || group->flags().master_source_found;
}

HSSI_XCVR_CHANNEL* first_strip_channel(const HSSI_CHANNEL_SET* strip) {
    if (!strip->channels().empty()) return strip->channels().front();
    for (const HSSI_CHANNEL_SET* block : strip->sub_sets())
        if (block != nullptr && !block->channels().empty()) return block->channels().front();
    return nullptr;
}

// Clips the run to the strip's slots: from -1 with count 4 writes slots 0 to 2. It overwrites what
// the slots hold, so a caller that must keep earlier entries has to test them first.
void fill_slots(HSSI_STRIP_SLOTS& slots, int64_t from, int64_t count, HSSI_XCVR_CHANNEL* record) {
    for (int64_t s = from; s < from + count; ++s)
        if (s >= 0 && s < static_cast<int64_t>(slots.size())) slots[static_cast<size_t>(s)].channel = record;
}

}  // namespace

FPP_LOCATION* HSSI_DETAIL_FLOORPLAN::pll_anchor_location(int32_t strip_index, int32_t slot) const {
    const HSSI_CHANNEL_SET* set = m_checker.strip(strip_index);
    if (set == nullptr) return nullptr;
    // The middle channel of the slot's three: the TX record of its pair (slot 4: record 8).
    const int32_t index = slot / 3 * 6 + 2;
    // An index beyond the strip's records falls back to the first channel, so a short strip still
    // yields an anchor. Null remains for a missing strip, a strip without channels or a record
    // without a location.
    const HSSI_XCVR_CHANNEL* record =
        index >= 0 && index < set->channel_count() ? hssi_strip_channel_at(set, index) : first_strip_channel(set);
    return record != nullptr ? record->location() : nullptr;
}

// The working data of one call: the caller's slots and locks, and whether anything was fixed.
struct HSSI_DETAIL_FLOORPLAN::FIXED_LAYOUT {
    HSSI_STRIP_SLOTS& slots;
    // First slot of the strip's second half; lower slot numbers belong to the first half.
    int32_t half;
    HSSI_HALF_LOCKS& locks;
    int32_t strip_index;
    HSSI_CHANNEL_SET* set;
    int64_t slot_count;
    // Gates the cell placements, except those check_fixed_pam4_parity makes for unconstrained
    // channels. The slots and half locks of constrained groups are handled in either phase.
    bool constraints_phase;
    bool fixed = false;
};

// Where a group's constrained channels lie: the lowest and highest slot, the lowest one's position in
// the group and its channel number, and how many of the group's channels are constrained.
struct HSSI_DETAIL_FLOORPLAN::FIXED_SPAN {
    // No slot yet. The rule writes 1000, which a side of several long strips reaches: a channel pinned
    // past slot 999 would never be the lowest, and its group would get no anchor.
    static constexpr int32_t NO_SLOT = std::numeric_limits<int32_t>::max();
    int32_t n = 0;
    int32_t lo = NO_SLOT;
    // Stays -1 as long as lo stays at NO_SLOT, so a test for hi >= 0 tells whether any constrained
    // channel lies on this strip.
    int32_t hi = -1;
    int32_t lo_pos = -1;
    int32_t lo_ch = -1;
    // Includes constrained channels with a null location or a slot off this strip, so it can be
    // positive while hi is still -1.
    int32_t found = 0;
};

// Constrained channels take precedence over hard-IP, MHIP and RS-FEC sites: a group with even one
// of them is not passed to fix_site_group. Returns false for a missing strip or when nothing was
// fixed.
bool HSSI_DETAIL_FLOORPLAN::partial_floorplan(HSSI_STRIP_SLOTS& slots, int32_t half,
                                              const std::vector<HSSI_XCVR_GROUP*>& groups, HSSI_HALF_LOCKS& locks,
                                              int32_t strip_index) {
    HSSI_CHANNEL_SET* set = m_checker.strip(strip_index);
    if (set == nullptr) return false;
    FIXED_LAYOUT layout{
        slots, half, locks, strip_index, set, static_cast<int64_t>(slots.size()), m_run.modes().constraints_phase};
    if (m_flags.debug_trace) hssi_debug_printf(2, "%s", "Find existing placement\n");

    for (HSSI_XCVR_GROUP* group : groups) {
        if (group->xcvr_channels().empty()) continue;
        const FIXED_SPAN span = find_existing_placement(layout, group);
        if (span.found > 0)
            fix_constrained_group(layout, group, span);
        else
            fix_site_group(layout, group);
    }
    // The order matters: constrained groups handled above are marked, which keeps this pass from
    // laying them out again, and the HCLK check then reads the slots that both passes filled.
    fix_constrained_cgb_groups(layout);
    check_hclk_sharing(layout);
    return layout.fixed;
}

// Enters the group's pinned channels into the slots and measures their span. For four channels
// with positions 1 and 2 pinned to slots 7 and 8 the result is lo 7, hi 8, lo_pos 1 and found 2.
HSSI_DETAIL_FLOORPLAN::FIXED_SPAN HSSI_DETAIL_FLOORPLAN::find_existing_placement(FIXED_LAYOUT& layout,
                                                                                 HSSI_XCVR_GROUP* group) {
    FIXED_SPAN span;
    span.n = static_cast<int32_t>(group->xcvr_channels().size());
    for (int32_t i = 0; i < span.n; ++i) {
        HSSI_XCVR_CHANNEL* record = group->xcvr_channels()[static_cast<size_t>(i)];
        auto constrained = m_run.constrained_locations().find(record);
        if (constrained == m_run.constrained_locations().end()) continue;
        ++span.found;
        if (constrained->second == nullptr) continue;
        const int32_t slot = m_checker.get_channel_index(constrained->second);
        if (slot < 0 || slot >= layout.slot_count) continue;
        span.hi = std::max(span.hi, slot);
        if (slot < span.lo) {
            span.lo = slot;
            span.lo_pos = i;
            span.lo_ch = hssi_channel_number(m_checker.find_channel_at_location(constrained->second));
        }
        layout.slots[static_cast<size_t>(slot)].channel = record;
    }
    return span;
}

// Marks the group, so that fix_constrained_cgb_groups skips it, then goes by how much of it is
// constrained: a partly constrained group gets slots reserved, while a fully constrained one needs
// only its clocking.
void HSSI_DETAIL_FLOORPLAN::fix_constrained_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group,
                                                  const FIXED_SPAN& span) {
    m_run.group(group).mark = true;
    const int32_t key = hssi_group_pma_aux_key(group);
    // With half at 12 a span of 9 to 11 locks the key to the first half and 12 to 14 to the
    // second; 10 to 13 crosses the middle and adds no lock.
    if (span.hi < layout.half)
        layout.locks[key] = HSSI_STRIP_HALF::FIRST;
    else if (span.lo >= layout.half)
        layout.locks[key] = HSSI_STRIP_HALF::SECOND;
    // The middle of the span, rounded up: lo 6 and hi 9 give 6 + 4 / 2 = slot 8, which
    // pll_anchor_location turns into record 8 / 3 * 6 + 2 = 14.
    FPP_LOCATION* anchor =
        span.hi >= 0 ? pll_anchor_location(layout.strip_index, span.lo + (span.hi - span.lo + 1) / 2) : nullptr;
    if (span.found < span.n) {
        reserve_group_slots(layout, group, span);
        if (layout.constraints_phase && span.hi >= 0 && layout.set->type() == HSSI_STRIP_TYPE::XCVR &&
            !(group->flags().mhip || group->flags().rsfec))
            place_unconstrained_channels(layout, group, span);
        if (layout.constraints_phase && span.hi >= 0) {
            hssi_debug_trace("Adding pll to partial floorplan for %s", group->name().c_str());
            place_group_plls(group, anchor);
        }
    } else if (layout.constraints_phase && span.hi >= 0) {
        place_group_plls(group, anchor);
        // Must follow the PLLs: place_fixed_master_cgb leaves the master CGB alone once a linked
        // PLL has a location.
        place_fixed_master_cgb(layout, group, anchor);
    }
    layout.fixed = true;
    check_fixed_xn_congestion(group, span);
    check_fixed_pam4_parity(layout, group, span);
}

void HSSI_DETAIL_FLOORPLAN::reserve_group_slots(FIXED_LAYOUT& layout, const HSSI_XCVR_GROUP* group,
                                                const FIXED_SPAN& span) {
    HSSI_STRIP_SLOTS& slots = layout.slots;
    // The slots the group needs, channels plus PLL slots, less the width of its span. With 6
    // channels, no PLL slot, lo 2 and hi 5 it is 6 + 0 + 2 - 5 - 1 = 2.
    const int32_t u = span.n + hssi_group_pll_slots(group) + span.lo - span.hi - 1;
    if (span.hi >= 0 && u >= 0) {
        // Both ends already hold pinned records, so only free slots between them are reserved, 3
        // and 4 in that example.
        for (int32_t s = span.lo + 1; s < span.hi; ++s)
            if (!slots[static_cast<size_t>(s)].occupied()) slots[static_cast<size_t>(s)].reserved = true;
    } else if (span.hi >= 0) {
        const bool upward = (span.lo + u) % 6 != 0;
        for (int32_t k = 0; k < -u; ++k) {
            const int64_t s = upward ? span.hi + 1 + k : span.lo - 1 - k;
            // Past either end of the strip there is nothing to reserve.
            if (s < 0 || s >= layout.slot_count) break;
            if (slots[static_cast<size_t>(s)].occupied())
                m_run.end_detail_floorplan();
            else
                slots[static_cast<size_t>(s)].reserved = true;
        }
    }
}

// Walks on from the lowest pinned slot with two counters, c for the strip's channel index and k
// for the slot to fill. They advance together after a successful placement; after a failed one
// they stay put for the next record.
void HSSI_DETAIL_FLOORPLAN::place_unconstrained_channels(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group,
                                                         const FIXED_SPAN& span) {
    HSSI_STRIP_SLOTS& slots = layout.slots;
    int32_t c = span.lo + 1;
    int32_t k = span.lo + 1;
    int32_t wraps = 0;
    for (HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
        if (m_run.constrained_locations().count(record) != 0) continue;
        if (hssi_slot_occupied(slots, k) && k < layout.slot_count) {
            ++c;
            ++k;
        }
        // Index 23 is the last one used: c wraps to 0 together with k, and a second overrun ends
        // the loop. With lo 22, slot 23 free and both placements successful, the first
        // unconstrained channel goes to index 23 and the next to 0.
        if (c > 23 && ++wraps > 1) break;
        int32_t target = c;
        if (c >= 24) {
            target = 0;
            k = 0;
        }
        const HSSI_XCVR_CHANNEL* device = hssi_strip_channel_at(layout.set, target);
        c = target;
        if (device == nullptr || device->location() == nullptr) continue;
        if (place_group_at_candidates(record->cell(), {device->location()}, layout.strip_index, group) != nullptr) {
            if (k >= 0 && k < layout.slot_count && !slots[static_cast<size_t>(k)].occupied())
                slots[static_cast<size_t>(k)].channel = record;
            ++c;
            ++k;
        }
    }
}

// Acts only in the unambiguous case of one master CGB and one PLL cell on the first channel. The
// TX_CGB site found from the anchor must match the cell's type, and a master CGB that already has
// a location is not moved.
void HSSI_DETAIL_FLOORPLAN::place_fixed_master_cgb(const FIXED_LAYOUT& layout, const HSSI_XCVR_GROUP* group,
                                                   FPP_LOCATION* anchor) {
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    if (group->master_cgbs().size() != 1 || first->pll_cells().size() != 1 || anchor == nullptr) return;
    FPP_LOCATION* cgb = hssi_find_leaf_location_of_type(anchor, "TX_CGB");
    FPP_CELL* master = group->master_cgbs().front();
    if (cgb == nullptr || master->type() != cgb->type() || master->location() != nullptr) return;
    std::vector<FPP_CELL*> linked;
    group->collect_linked_plls(linked);
    const bool pll_placed =
        std::any_of(linked.begin(), linked.end(), [](const FPP_CELL* p) { return p->location() != nullptr; });
    if (!pll_placed) place_group_at_candidates(master, {cgb}, layout.strip_index, nullptr);
}

// Applies to unbonded groups with master CGBs. Merge ids go through a set, so CGBs that share an
// id count once: ids 3, 3 and 7 make 2.
void HSSI_DETAIL_FLOORPLAN::check_fixed_xn_congestion(const HSSI_XCVR_GROUP* group, const FIXED_SPAN& span) {
    if (group->master_cgbs().empty() || group->is_bonded()) return;
    const std::set<int32_t> ids(group->master_cgb_merge_ids().begin(), group->master_cgb_merge_ids().end());
    // Two more are allowed when the span stays inside one block of six slots: 6 to 11 gives 1 and
    // 1, while 5 to 6 gives 0 and 1 and keeps the plain limit.
    const int32_t limit = span.lo / 6 == span.hi / 6 ? m_xn_master_cgb_limit + 2 : m_xn_master_cgb_limit;
    if (static_cast<int32_t>(ids.size()) > limit)
        m_report.post_error(
            msg_EHSSI_HSSI_XN_CONGESTION(group->xcvr_channels().front()->name(), static_cast<int>(ids.size())));
}

void HSSI_DETAIL_FLOORPLAN::check_fixed_pam4_parity(const FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group,
                                                    const FIXED_SPAN& span) {
    const bool pam4 = std::any_of(group->xcvr_channels().begin(), group->xcvr_channels().end(),
                                  [](const HSSI_XCVR_CHANNEL* c) { return c->bonding_flag() != 0; });
    if (!pam4) return;
    // A channel's position in the group and its slot must be both even or both odd: position 1 on
    // slot 7 passes, on slot 8 it draws a note. The pinned channel is not moved.
    if (span.lo != FIXED_SPAN::NO_SLOT && span.lo % 2 != span.lo_pos % 2) {
        hssi_debug_trace("min_y %d min_y_index %d  chindex %d", span.lo, span.lo_pos, span.lo_ch);
        m_report.post_note(msg_EHSSI_HSSI_MK3_PAM4_CHANNEL_NOT_IN_EVEN_LOC(group->name()));
    }
    for (int32_t i = 0; i < span.n; ++i) {
        HSSI_XCVR_CHANNEL* record = group->xcvr_channels()[static_cast<size_t>(i)];
        auto constrained = m_run.constrained_locations().find(record);
        if (constrained != m_run.constrained_locations().end()) {
            if (constrained->second == nullptr) continue;
            const int32_t y = m_checker.get_channel_index(constrained->second);
            if (y % 2 != i % 2) {
                hssi_debug_trace("y %d j %d ", y, i);
                m_report.post_note(msg_EHSSI_HSSI_MK3_PAM4_CHANNEL_NOT_IN_EVEN_LOC(group->name()));
            }
            continue;
        }
        if (span.lo == FIXED_SPAN::NO_SLOT) continue;
        // The unconstrained channel follows the lowest fixed one in channel numbers.
        const int32_t want = i - span.lo_pos + span.lo_ch;
        for (int32_t j = 0; j < layout.set->channel_count(); ++j) {
            const HSSI_XCVR_CHANNEL* device = hssi_strip_channel_at(layout.set, j);
            if (device == nullptr || hssi_channel_number(device) != want) continue;
            if (device->location() != nullptr) {
                hssi_debug_printf(2, "%s", "Partial lock dual ch");
                place_group_at_candidates(record->cell(), {device->location()}, layout.strip_index, group);
            }
            break;
        }
    }
}

void HSSI_DETAIL_FLOORPLAN::fix_site_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group) {
    const bool located_refclk = m_run.group(group).refclk_mean_y >= 0;
    const bool on_a_site = group->flags().hard_ip || group->flags().mhip || group->flags().rsfec;
    if (!located_refclk && !on_a_site) return;
    // A located reference clock is enough for partial_floorplan to return true, although no slot
    // is claimed and the group is not marked.
    if (located_refclk) layout.fixed = true;
    if (!on_a_site) return;
    // Hard-IP groups go on in either phase, because place_hard_ip_group also reports a shortage of
    // channels; the other site groups are handled in the constraints phase alone.
    if (group->flags().hard_ip)
        place_hard_ip_group(layout, group);
    else if (layout.constraints_phase)
        place_block_site_group(layout, group);
}

void HSSI_DETAIL_FLOORPLAN::place_hard_ip_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group) {
    HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    const int32_t n = static_cast<int32_t>(group->xcvr_channels().size());
    FPP_CELL* cell = first->cell();
    // For a bonded group the cell to place is the first bonding cell, or the TX channel cluster
    // below it when there is one. Without a bonding cell list the first channel's own cell is
    // used.
    if (group->is_bonded() && first->bonding_cell_list() != nullptr && !first->bonding_cell_list()->empty()) {
        cell = first->bonding_cell_list()->front();
        if (cell != nullptr && cell->type() != m_types.HSSI_TX_CHANNEL_CLUSTER) {
            FPP_CELL* cluster = hssi_find_descendant_cell_of_type(cell, m_types.HSSI_TX_CHANNEL_CLUSTER.cname(), true);
            if (cluster != nullptr) cell = cluster;
        }
    }
    const HSSI_CHANNEL_SET* set = layout.set;
    std::vector<FPP_LOCATION*> candidates;
    for (FPP_LOCATION* site : set->hip_sites()) {
        if (site == nullptr || !site->get_cells().empty()) continue;
        FPP_LOCATION* location = cell != nullptr && cell->location() != nullptr ? cell->location() : site;
        const int32_t slot = m_checker.get_channel_index(location);
        // With a single hard-IP site the group has to end within the first half: half 12, 8
        // channels and slot 6 give 14, an error, while slot 4 gives exactly 12 and passes. Without
        // a HARD_IP location under the site's grandparent nothing is posted.
        if (layout.half < n + slot && set->hip_sites().size() == 1) {
            const FPP_LOCATION* parent = location->parent();
            const FPP_LOCATION* grand = parent != nullptr ? parent->parent() : nullptr;
            const std::vector<FPP_LOCATION*> hips =
                grand != nullptr ? grand->get_descendants(m_types.HARD_IP) : std::vector<FPP_LOCATION*>{};
            if (!hips.empty()) m_report.post_error(msg_EHSSI_HSSI_HIP_NOT_ENOUGH_CHANNEL(hips.front()->name()));
        }
        candidates.push_back(location);
    }
    if (!layout.constraints_phase || cell == nullptr) return;
    FPP_LOCATION* placed = place_group_at_candidates(cell, candidates, layout.strip_index, group);
    if (placed == nullptr) return;
    layout.fixed = true;
    m_run.group(group).mark = true;
    // In six-strip mode a group narrower than 8 still takes 8 slots, so 4 channels fill 8 and 10
    // fill 10. All of them hold the first record.
    const int32_t width =
        HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_SIX_STRIPS && n < 8 ? 8 : n;
    fill_slots(layout.slots, m_checker.get_channel_index(placed), width, first);
}

void HSSI_DETAIL_FLOORPLAN::place_block_site_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group) {
    HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    FPP_CELL* cell = first->cell();
    const HSSI_CHANNEL_SET* set = layout.set;
    // An MK2 strip offers one place for the group, record 36, and success marks the group without
    // filling any slot.
    if (set->type() == HSSI_STRIP_TYPE::MK2) {
        // A strip too short for the block's channel has no site for the group.
        const HSSI_XCVR_CHANNEL* site = hssi_strip_channel_at(set, 36);
        if (site != nullptr && site->location() != nullptr &&
            place_group_at_candidates(cell, {site->location()}, layout.strip_index, group) != nullptr) {
            m_run.group(group).mark = true;
            layout.fixed = true;
        }
    } else if (set->type() == HSSI_STRIP_TYPE::XCVR) {
        std::vector<FPP_LOCATION*> candidates;
        collect_candidate_channel_locations(candidates, layout.strip_index, group);
        FPP_LOCATION* placed = place_group_at_candidates(cell, candidates, layout.strip_index, group);
        if (placed != nullptr) {
            m_run.group(group).mark = true;
            layout.fixed = true;
            const int32_t slot = m_checker.get_channel_index(placed);
            if (!hssi_slot_occupied(layout.slots, slot))
                fill_slots(layout.slots, slot, static_cast<int64_t>(group->xcvr_channels().size()), first);
        }
    }
}

// Constrained master CGBs: their groups take the slots behind the CGB's channel.
void HSSI_DETAIL_FLOORPLAN::fix_constrained_cgb_groups(FIXED_LAYOUT& layout) {
    HSSI_STRIP_SLOTS& slots = layout.slots;
    // Goes by constrained PLL location, not by group. Groups already marked are skipped, so a
    // group with several such locations is laid out at the first one that gives a usable slot.
    for (const auto& [location, record] : m_run.pll_location_records()) {
        HSSI_XCVR_GROUP* group = record != nullptr ? record->group() : nullptr;
        if (group == nullptr || group->xcvr_channels().empty() || m_run.group(group).mark) continue;
        std::vector<FPP_LOCATION*> clusters;
        const int32_t slot = m_checker.get_cgb_channel_index(location, clusters, layout.strip_index);
        // Done before the slot test, so GT channels are tried at the clusters even when the
        // location yields no usable slot.
        if (group->xcvr_channels().front()->flags().gt_channel && layout.constraints_phase && !clusters.empty())
            place_gt_channels_at_clusters(layout, group, clusters);
        if (slot < 0 || slot > 99999) continue;
        // From here on the group counts as handled, also when its run does not fit below and no
        // slot is taken.
        m_run.group(group).mark = true;
        // PLL slots follow the channels: 4 channels and 1 PLL slot from slot 6 on take slots 6 to
        // 9 for the channels and reserve slot 10.
        const int64_t m = hssi_group_pll_slots(group) + static_cast<int64_t>(group->xcvr_channels().size());
        if (layout.constraints_phase && location != nullptr) {
            set_strip_region_constraint(group, location->x());
            // Deviation: the rule anchors no clocking here, and the strip detail placement skips a marked
            // group: its other PLLs and master CGBs would have no floorplanned place, and the placer would
            // try them from the strip's first bank on. They go around the constrained block's channels.
            place_group_plls(group, pll_anchor_location(layout.strip_index, static_cast<int32_t>(slot)));
        }
        // The run must lie wholly on the strip.
        if (slot + m > layout.slot_count) continue;
        // All or nothing: the run is written only when each of its slots is free, so a group is
        // not split around another one's entry.
        bool free = true;
        for (int64_t s = slot; s < slot + m; ++s)
            if (slots[static_cast<size_t>(s)].occupied()) free = false;
        if (!free) continue;
        layout.fixed = true;
        size_t next = 0;
        for (int64_t s = slot; s < slot + m; ++s) {
            if (next < group->xcvr_channels().size())
                slots[static_cast<size_t>(s)].channel = group->xcvr_channels()[next++];
            else
                slots[static_cast<size_t>(s)].reserved = true;
        }
    }
}

void HSSI_DETAIL_FLOORPLAN::place_gt_channels_at_clusters(const FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group,
                                                          const std::vector<FPP_LOCATION*>& clusters) {
    // clusters must not be empty, because its first entry supplies the type of the ancestor to
    // place. When members share such an ancestor, the later ones skip it once it has a location.
    for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
        FPP_CELL* cell = member->cell() != nullptr ? member->cell()->ancestor(clusters.front()->type()) : nullptr;
        if (cell == nullptr || cell->location() != nullptr) continue;
        FPP_LOCATION* placed = place_group_at_candidates(cell, clusters, layout.strip_index, group);
        if (m_flags.debug_trace) {
            if (placed != nullptr)
                hssi_debug_trace("Place GT channel %s at %s", cell->name().c_str(), placed->cname());
            else
                hssi_debug_trace("Place GT channel %s failed", cell->name().c_str());
        }
    }
}

// Hard-IP and PIPE groups in one triplet must share their HCLK source: the PLL whose output port
// drives the group's PCS interface.
void HSSI_DETAIL_FLOORPLAN::check_hclk_sharing(const FIXED_LAYOUT& layout) {
    const FPP_SYMBOL hclk_port = PCC_TRANSLATOR::get().oport_to_symbol(HSSI_OPORT_PCS_PMA_PLL, 0);
    auto clock_source = [&](const HSSI_XCVR_CHANNEL* record) -> FPP_CELL* {
        FPP_CELL* pcs = hssi_find_descendant_cell_of_type(record->paired_cell(), "COMMON_PCS_PMA_INTERFACE", true);
        if (pcs == nullptr) return nullptr;
        std::vector<FPP_CELL*> drivers;
        hssi_collect_fanin_cells_of_type(drivers, pcs, "LC_PLL", "");
        hssi_collect_fanin_cells_of_type(drivers, pcs, "CMU_FPLL", "");
        // Of the PLLs feeding the interface, the first one whose HCLK port is linked counts. Null
        // means none was found, and the comparison below then reports nothing.
        for (FPP_CELL* driver : drivers)
            if (driver->has_link(hclk_port)) return driver;
        return nullptr;
    };
    // Compares the two outer slots of every full triplet and ignores the middle one. With 8 slots
    // that is 0 with 2 and 3 with 5; slots 6 and 7 form no full triplet.
    for (int64_t i = 0; i + 2 < layout.slot_count; i += 3) {
        const HSSI_XCVR_CHANNEL* a = layout.slots[static_cast<size_t>(i)].channel;
        const HSSI_XCVR_CHANNEL* b = layout.slots[static_cast<size_t>(i + 2)].channel;
        if (a == nullptr || b == nullptr || a->group() == nullptr || b->group() == nullptr || a->group() == b->group())
            continue;
        if (!hard_ip_or_master_source(a->group()) || !hard_ip_or_master_source(b->group())) continue;
        const FPP_CELL* source_a = clock_source(a);
        const FPP_CELL* source_b = clock_source(b);
        if (source_a != nullptr && source_b != nullptr && source_a != source_b)
            m_report.post_error(msg_EHSSI_HSSI_HCLK_SHARE_HIP_PIPE(a->group()->name(), b->group()->name()));
    }
}

// The strip column a fixed group's cells are confined to.
void HSSI_DETAIL_FLOORPLAN::set_strip_region_constraint(HSSI_XCVR_GROUP* group, int32_t x) {
    if (group == nullptr) return;
    // The box is 10 wide from x and spans y 0 to 10000, so x 40 confines cells to 40 through 50.
    const FPP_REGION_CONSTRAINT column(FPP_BBOX(x, 0, x + 10, 10000), "");
    // The region is set on the top ancestor. When several members share one, the later calls find
    // the column there, which does not contain the huge box, and change nothing.
    auto confine = [&column](FPP_CELL* cell) {
        FPP_CELL* top = cell != nullptr ? cell->top_ancestor() : nullptr;
        // A cell already confined (a user region among them) keeps its region.
        if (top != nullptr && top->region_constraint().contains(FPP_BBOX::huge_box()))
            top->set_region_constraint(column);
    };
    for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) confine(member->cell());
    for (FPP_CELL* master : group->master_cgbs()) confine(master);
}
