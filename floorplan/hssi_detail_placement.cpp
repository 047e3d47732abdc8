// The detail floorplan's placements: one cell at the first of its candidate locations that works, each
// try under a check-point of the placer (for an RS-FEC or MHIP group: the block first, then the group's
// channels on the channel locations the block reaches, accepted only when the placer's constraints still
// hold), and each strip's groups placed at the positions its layout gave them.
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "floorplan/hssi_detail_floorplan.h"
#include "floorplan/hssi_detail_floorplan_groups.h"
#include "floorplan/hssi_floorplan_process_state.h"
#include "floorplan/hssi_floorplan_reports.h"
#include "foundation/hssi_format.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_propagate.h"

#include <algorithm>

namespace {

FPP_MEMENTO_MANAGER* mementos() { return FPP_MEMENTO_MANAGER::get_instance(); }

const char* type_name(const FPP_CELL* cell) { return cell->type().cname(); }
const char* type_name(const FPP_LOCATION* location) { return location->type().cname(); }

}  // namespace

// Picks the route by the first candidate's type: with a group given, a type other than the cell's
// means that the candidates are sites for the group's block. A null first entry takes the plain
// cell route, which passes over null entries. Null also comes back for a missing cell, a cell that
// is already placed or an empty list, so it does not prove that a location was tried.
FPP_LOCATION* HSSI_DETAIL_FLOORPLAN::place_group_at_candidates(FPP_CELL* cell,
                                                               const std::vector<FPP_LOCATION*>& candidates,
                                                               int32_t strip_index, HSSI_XCVR_GROUP* group) {
    if (cell == nullptr || cell->location() != nullptr || candidates.empty()) return nullptr;
    if (group != nullptr) {
        FPP_CELL* block = group_block_cell(cell, group);
        if (candidates.front() != nullptr && candidates.front()->type() != cell->type()) {
            // Without a block cell there is nothing the block candidates could take.
            if (block == nullptr) return nullptr;
            return place_block_at_candidates(cell, block, candidates, strip_index, group);
        }
    }
    return place_cell_at_candidates(cell, candidates, strip_index);
}

FPP_CELL* HSSI_DETAIL_FLOORPLAN::group_block_cell(FPP_CELL* cell, const HSSI_XCVR_GROUP* group) const {
    FPP_CELL* block = nullptr;
    if (group->flags().rsfec) m_checker.get_rsfec_index(cell, block);
    FPP_CELL* core = nullptr;
    // Looked up second, so for a group with both flags a found MHIP core replaces the RS-FEC
    // block.
    if (group->flags().mhip && m_checker.find_mhip_core_cell(cell, core) && core != nullptr) block = core;
    return block;
}

FPP_LOCATION* HSSI_DETAIL_FLOORPLAN::place_block_at_candidates(FPP_CELL* cell, FPP_CELL* block,
                                                               const std::vector<FPP_LOCATION*>& candidates,
                                                               int32_t strip_index, const HSSI_XCVR_GROUP* group) {
    const bool debug = m_flags.debug_trace;
    const size_t n = group->xcvr_channels().size();
    if (debug)
        hssi_debug_trace("Trying to place %s %s %s:%d loc choice %zu strip %d", cell->name().c_str(),
                         block->name().c_str(), type_name(block), static_cast<int>(n), candidates.size(), strip_index);
    // A block that already has a location is not moved, and the group's channels are not tried
    // from here either.
    if (block->location() != nullptr) {
        if (debug) hssi_debug_trace("%s is alreadt placed", cell->name().c_str());
        return nullptr;
    }
    for (FPP_LOCATION* candidate : candidates) {
        if (candidate == nullptr || !candidate->get_cells().empty()) continue;
        std::vector<FPP_LOCATION*> channels;
        collect_channel_locations_by_number(candidate, channels);
        if (debug) hssi_debug_trace("%s has %zu channels", candidate->cname(), channels.size());
        if (block->type() != candidate->type()) HSSI_CHECKER_INTERNAL_ERROR("cluster->type() == loc->type()");
        // A site that reaches fewer channel locations than the group has members cannot hold it:
        // with 4 members and 3 locations it is passed over before a check-point is opened.
        if (channels.size() < n) continue;
        if (debug) hssi_debug_trace("%s has %zu channels", candidate->cname(), channels.size());
        if (place_block_with_channels(block, candidate, channels, group)) return candidate;
    }
    if (debug) hssi_debug_printf(2, "%s", "Failed to find a loc");
    return nullptr;
}

bool HSSI_DETAIL_FLOORPLAN::place_block_with_channels(FPP_CELL* block, FPP_LOCATION* candidate,
                                                      const std::vector<FPP_LOCATION*>& channels,
                                                      const HSSI_XCVR_GROUP* group) {
    // c1 spans the block, its KSMM2 interface and the group's channels, so the candidate is kept
    // or dropped as a whole. Each way out below has to undo or commit it.
    const int c1 = mementos()->checkpoint();
    if (!fpp_place_simple(block, candidate, nullptr)) {
        mementos()->undo(c1);
        if (m_flags.debug_trace) hssi_debug_trace("Failed at loc %s", candidate->cname());
        return false;
    }
    if (!place_cell_via_routing(block, candidate)) {
        mementos()->undo(c1);
        hssi_debug_trace("Failed at loc %s KSMM2 failed", candidate->cname());
        return false;
    }
    // Gives no result of its own; success is read afterwards from the members' locations.
    place_block_channels(channels, group);
    // Accepted only with every member placed, and the placer's constraints still holding.
    const bool all_placed =
        std::all_of(group->xcvr_channels().begin(), group->xcvr_channels().end(), [](const HSSI_XCVR_CHANNEL* c) {
            // A record without a cell has nothing to place and does not hold the group back.
            return c->cell() == nullptr || c->cell()->location() != nullptr;
        });
    // The constraints are propagated only when all members are placed, because the test before it
    // short-circuits.
    if (all_placed && fpp_propagate_constraints(m_holder != nullptr ? m_holder->design() : nullptr,
                                                m_holder != nullptr ? m_holder->device() : nullptr, false)) {
        if (m_flags.dump_detail_floorplan) hssi_print_location_assignment(block, candidate);
        mementos()->commit(c1);
        return true;
    }
    mementos()->undo(c1);
    return false;
}

// Walks the channel locations in the order given, with i as the next member to place. A location
// is looked at once, so the members placed take locations in ascending channel order as long as
// none is refused. Members can be left unplaced when the locations run out; the caller detects
// that and undoes the whole candidate.
void HSSI_DETAIL_FLOORPLAN::place_block_channels(const std::vector<FPP_LOCATION*>& channels,
                                                 const HSSI_XCVR_GROUP* group) {
    const bool debug = m_flags.debug_trace;
    const size_t n = group->xcvr_channels().size();
    size_t i = 0;
    for (FPP_LOCATION* channel_location : channels) {
        if (i >= n) break;
        FPP_CELL* member = group->xcvr_channels()[i]->cell();
        // A member with nothing to place uses up this location as well: i and the loop both move
        // on, which keeps members and locations in step.
        if (member == nullptr || member->location() != nullptr) {
            ++i;
            continue;
        }
        FPP_CELL* rsfec = nullptr;
        const int32_t rsfec_index = m_checker.get_rsfec_index(member, rsfec);
        const HSSI_XCVR_CHANNEL* device = m_checker.find_channel_at_location(channel_location);
        // The first member fixes the offset within the block: it takes only a channel whose number
        // modulo 4 equals its RS-FEC index. With index 2 and channels 4 to 7, channels 4 and 5
        // (remainders 0 and 1) are passed over and channel 6 is tried. Later members are not
        // tested and take the locations that follow.
        if (i == 0 && rsfec != nullptr && device != nullptr) {
            const int32_t m = hssi_channel_number(device) % 4;
            if (debug) hssi_debug_trace("RSFEC index %d %d", m, rsfec_index);
            if (m != rsfec_index) continue;
        }
        if (member->type() != channel_location->type())
            HSSI_CHECKER_INTERNAL_ERROR("xcvr_cell->type() == ch_loc->type()");
        // The nested check-point limits a refusal to this one member: the block and the members
        // placed before it stay. Committing it does not make the placement final, since the caller
        // can still go back to its own check-point.
        const int c2 = mementos()->checkpoint();
        if (fpp_place_simple(member, channel_location, nullptr)) {
            hssi_print_location_assignment(member, channel_location);
            mementos()->commit(c2);
            ++i;
        } else {
            if (debug) hssi_debug_trace("Failed at ch loc %s", channel_location->cname());
            mementos()->undo(c2);
            i = 0;
        }
    }
}

FPP_LOCATION* HSSI_DETAIL_FLOORPLAN::place_cell_at_candidates(FPP_CELL* cell,
                                                              const std::vector<FPP_LOCATION*>& candidates,
                                                              int32_t strip_index) {
    const bool debug = m_flags.debug_trace;
    // place_group_at_candidates has already turned back an empty list, so front() is valid here,
    // though the entry itself may be null.
    if (debug)
        hssi_debug_trace("Try to place %s %s loc %zu strip %d %s", cell->name().c_str(), type_name(cell),
                         candidates.size(), strip_index,
                         candidates.front() != nullptr ? candidates.front()->cname() : "");
    for (FPP_LOCATION* candidate : candidates) {
        if (candidate == nullptr || !candidate->get_cells().empty()) continue;
        FPP_LOCATION* location = candidate;
        if (debug && location->type() != cell->type())
            hssi_debug_trace("Cell %s Loc %s not match", type_name(cell), type_name(location));
        // Cell and location change as a pair: when the pad has to move, cell becomes its parent
        // cluster and location the cluster's new site. The type test below therefore has to come
        // after this step.
        if (cell->type() == m_types.IO_PAD) location = fix_io_cluster_location(cell, location);
        if (location == nullptr || cell->type() != location->type())
            HSSI_CHECKER_INTERNAL_ERROR("cell->type() == loc->type()");
        const int cp = mementos()->checkpoint();
        if (fpp_place_simple(cell, location, nullptr)) {
            // The cell and its KSMM2 interface stand or fall together: when the interface cannot
            // take its site, the undo takes the cell off again too.
            if (place_cell_via_routing(cell, location)) {
                if (m_flags.dump_detail_floorplan) hssi_print_location_assignment(cell, location);
                mementos()->commit(cp);
                return location;
            }
            mementos()->undo(cp);
            hssi_debug_printf(2, "%s", "ksmm2 failed");
        } else {
            mementos()->undo(cp);
            hssi_debug_trace("place ch failed %s at %s", type_name(cell), location->cname());
        }
    }
    return nullptr;
}

// Undoes nothing itself, so it has to be called under a check-point that the caller rolls back on
// false.
bool HSSI_DETAIL_FLOORPLAN::place_cell_via_routing(FPP_CELL* cell, FPP_LOCATION* location) {
    std::vector<FPP_CELL*> interfaces;
    hssi_collect_fanin_cells_of_type(interfaces, cell, "KSMM2_IF", "");
    if (interfaces.empty()) return true;
    std::vector<FPP_LOCATION*> sites;
    hssi_find_fanin_locations_of_type(location, FPP_SYMBOL::NULL_VALUE, "KSMM2_IF", FPP_SYMBOL::NULL_VALUE, sites);
    // Only a single site forces a choice. With none, or with two or more, the interface is left
    // unplaced and the cell's own placement stands.
    if (sites.size() != 1) return true;
    FPP_LOCATION* site = sites.front();
    // Deviation: the rule places the interface at the one site whatever it is and refuses a site that holds
    // a cell. An interface that also reconfigures a block placed before (an LC PLL's master CGB) is already
    // there, which is no refusal; one placed elsewhere would be moved away from that block, so it refuses.
    FPP_CELL* ksmm2 = interfaces.front();
    if (ksmm2->location() != nullptr) {
        if (ksmm2->location() != site) return false;
    } else if (!site->get_cells().empty() || !fpp_place_simple(ksmm2, site, nullptr)) {
        return false;
    }
    hssi_debug_trace("set_location_assignment -to %s %s", ksmm2->name().c_str(), site->cname());
    // Both callers have placed the cell before they call, so this places it only for a call made
    // with the cell still unplaced.
    if (cell->location() == nullptr && location->get_cells().empty() && !fpp_place_simple(cell, location, nullptr))
        return false;
    hssi_debug_trace("set_location_assignment -to %s %s", cell->name().c_str(), location->cname());
    return true;
}

// Compares what the pad's cluster contains (has_in) with what the target cluster offers (loc_in).
// When both or neither have an input buffer, the location stands. Otherwise the search goes up to
// the duplex channel cluster, down to a buffer of the wanted kind, and up again to a cluster of
// the parent's type. Each return of the unchanged location leaves cell unchanged as well; only the
// last return swaps both.
FPP_LOCATION* HSSI_DETAIL_FLOORPLAN::fix_io_cluster_location(FPP_CELL*& cell, FPP_LOCATION* location) const {
    FPP_CELL* parent = cell != nullptr ? cell->parent() : nullptr;
    if (parent == nullptr || !hssi_cell_type_contains(parent, "IO_CLUSTER")) return location;
    FPP_LOCATION* cluster = hssi_find_ancestor_location_of_type_prefer_diff(location, parent->type());
    // A pad outside a cluster of its parent's type stays where it was asked to go.
    if (cluster == nullptr) return location;
    const bool has_in = hssi_find_descendant_cell_of_type(parent, "IO_INPUT_BUFFER", true) != nullptr;
    const FPP_LOCATION* loc_in = hssi_find_leaf_location_of_type(cluster, "IO_INPUT_BUFFER");
    FPP_LOCATION* duplex = cluster->ancestor(m_types.HSSI_M3_DUPLEX_CHANNEL_CLUSTER);
    FPP_LOCATION* new_location = nullptr;
    if (has_in) {
        if (loc_in != nullptr) return location;
        new_location = duplex != nullptr ? hssi_find_leaf_location_of_type(duplex, "IO_INPUT_BUFFER") : nullptr;
        // The two directions differ: a cluster with an input buffer must find a site that has one,
        // or it is an internal error, while a cluster without one may stay where it is.
        if (new_location == nullptr) HSSI_CHECKER_INTERNAL_ERROR("new_loc != nullptr");
    } else {
        if (loc_in == nullptr) return location;
        new_location = duplex != nullptr ? hssi_find_leaf_location_of_type(duplex, "IO_OUTPUT_BUFFER") : nullptr;
        if (new_location == nullptr) return location;
    }
    FPP_LOCATION* moved = hssi_find_ancestor_location_of_type_prefer_diff(new_location, parent->type());
    if (moved == nullptr) return location;
    cell = parent;
    return moved;
}

void HSSI_DETAIL_FLOORPLAN::collect_channel_locations_by_number(const FPP_LOCATION* location,
                                                                std::vector<FPP_LOCATION*>& out) const {
    out.clear();
    std::vector<FPP_LOCATION*> reached;
    hssi_find_fanout_locations_of_type(location, "HSSI_XCVR", reached, FPP_SYMBOL::NULL_VALUE, FPP_SYMBOL::NULL_VALUE);
    // The RX adapter channels are looked for only when the location reaches no HSSI_XCVR at all;
    // the two kinds are never mixed.
    if (reached.empty())
        hssi_find_fanout_locations_of_type(location, "HSSI_M3AIBADAPT_RXCHNL", reached, FPP_SYMBOL::NULL_VALUE,
                                           FPP_SYMBOL::NULL_VALUE);
    // This order by position survives among equal channel numbers because the sort below is
    // stable. It matters for locations without a channel record, which all count as number 0.
    if (reached.size() > 1) hssi_sort_locations_by_xy(reached);
    for (const FPP_LOCATION* each : reached) {
        FPP_LOCATION* parent = each->parent();
        const FPP_LOCATION* io = parent != nullptr ? hssi_find_leaf_location_of_type(parent, "IO_CLUSTER") : nullptr;
        // The result holds the parent of the location reached, not that location itself. Parents
        // without an IO cluster, or with "UNNAME" in its name, are dropped, so the list can be
        // shorter than what was reached and callers must compare its size with what they need.
        if (io != nullptr && io->name().find("UNNAME") == std::string::npos) out.push_back(parent);
    }
    std::stable_sort(out.begin(), out.end(), [this](const FPP_LOCATION* a, const FPP_LOCATION* b) {
        return hssi_channel_number(m_checker.find_channel_at_location(a)) <
               hssi_channel_number(m_checker.find_channel_at_location(b));
    });
}

void HSSI_DETAIL_FLOORPLAN::collect_candidate_channel_locations(std::vector<FPP_LOCATION*>& out, int32_t strip_index,
                                                                const HSSI_XCVR_GROUP* group) const {
    out.clear();
    const HSSI_CHANNEL_SET* set = m_checker.strip(strip_index);
    if (set == nullptr || group == nullptr || group->xcvr_channels().empty()) return;
    const FPP_CELL* first = group->xcvr_channels().front()->cell();
    FPP_CELL* block = nullptr;
    if (group->flags().rsfec) m_checker.get_rsfec_index(first, block);
    FPP_CELL* core = nullptr;
    // Unlike in group_block_cell, the core is looked up whatever the group's flags say, and it
    // again takes precedence over an RS-FEC block.
    if (m_checker.find_mhip_core_cell(first, core)) {
        if (core == nullptr) HSSI_CHECKER_INTERNAL_ERROR("cluster2 != nullptr");
        block = core;
    }
    if (block == nullptr) return;
    const std::string block_type = block->type().cname();
    int32_t last_quad = -1;
    for (int32_t j = 0; j < set->channel_count(); ++j) {
        const HSSI_XCVR_CHANNEL* channel = hssi_strip_channel_at(set, j);
        if (channel == nullptr) continue;
        // Channels 0 to 3 form quad 0 and channels 4 to 7 quad 1. Only the first channel of a run
        // with the same quad goes on; a quad that turns up again later is searched again, and the
        // duplicate test at the end keeps the list unique.
        const int32_t quad = hssi_channel_number(channel) / 4;
        if (quad == last_quad) continue;
        last_quad = quad;
        if (channel->location() == nullptr) continue;
        std::vector<FPP_LOCATION*> reached;
        const FPP_LOCATION* xcvr = hssi_find_leaf_location_of_type(channel->location(), "HSSI_XCVR");
        if (xcvr != nullptr)
            hssi_find_fanout_locations_of_type(xcvr, block_type, reached, FPP_SYMBOL::NULL_VALUE,
                                               FPP_SYMBOL::NULL_VALUE);
        // Second way to the block, from the other side: it is searched among the locations that
        // drive the RX adapter, not among those the transceiver drives.
        if (reached.empty()) {
            const FPP_LOCATION* adapter =
                hssi_find_leaf_location_of_type(channel->location(), "HSSI_M3AIBADAPT_RXCHNL");
            if (adapter != nullptr)
                hssi_find_fanin_locations_of_type(adapter, FPP_SYMBOL::NULL_VALUE, block_type, FPP_SYMBOL::NULL_VALUE,
                                                  reached);
        }
        // Several quads can reach the same block location. Keeping only its first appearance
        // leaves the candidates in strip order.
        for (FPP_LOCATION* each : reached)
            if (std::find(out.begin(), out.end(), each) == out.end()) out.push_back(each);
    }
    // An empty list is the caller's "no candidate".
}

// The strip being placed: how a position maps to a channel location, and where the strip ends.
struct HSSI_DETAIL_FLOORPLAN::DETAIL_STRIP {
    HSSI_CHANNEL_SET* set = nullptr;
    bool type6 = false;
    bool half_strip = false;
    // The first position past the strip. With half_strip set and type6 not, a position stands for
    // two channels, so 12 channels give a limit of 6 and positions 0 to 5.
    int32_t limit = 0;
    bool debug = false;

    FPP_LOCATION* location_at(int32_t p) const {
        // Where a position stands for two channels, position 3 is channel index 6. The doubling is
        // done in 64 bits so that it cannot overflow.
        const HSSI_XCVR_CHANNEL* channel = hssi_strip_channel_at(set, type6 || !half_strip ? p : 2 * int64_t{p});
        return channel != nullptr ? channel->location() : nullptr;
    }

    // Moves p past the locations that already hold a cell; the location at p, or the last one looked at.
    FPP_LOCATION* skip_occupied(int32_t& p, FPP_LOCATION* location) const {
        // The location must not be null on entry, but the result can be: the walk stops at a
        // position that has no location. p is the caller's own cursor and stays advanced.
        while (!location->get_cells().empty()) {
            if (debug) hssi_debug_trace("cur_pos %d  %s has cell skip to next one", p, location->cname());
            ++p;
            if (p >= limit) break;
            location = location_at(p);
            if (location == nullptr) break;
        }
        return location;
    }
};

namespace {

// The slot around which the group's PLLs go: the middle of the group, moved to the second slot of its three.
int32_t pll_anchor_slot(int32_t p, int32_t n) {
    // For p = 0 and n = 6 the middle is 3, remainder 0, and moves up to 4. For p = 3 and n = 4 it
    // is 5, remainder 2, and moves down to 4. For a p that is not negative the result always has
    // remainder 1.
    int32_t b = p + n / 2;
    if (b % 3 == 2) --b;
    if (b % 3 == 0) ++b;
    if (b % 3 != 1) HSSI_CHECKER_INTERNAL_ERROR("six_pack_index == 1");
    return b;
}

}  // namespace

void HSSI_DETAIL_FLOORPLAN::place_strip_detail(HSSI_CHANNEL_SET* set, int32_t index) {
    // With user location constraints the user's pins decide; the placer places around them.
    if (HSSI_FLOORPLAN_PROCESS_STATE::hssi_floorplan_constraints_added() || set == nullptr ||
        HSSI_CHECKER_PROCESS_STATE::hssi_location_constraint_found())
        return;
    DETAIL_STRIP strip;
    strip.set = set;
    strip.debug = m_flags.debug_trace;
    strip.type6 = set->type() == HSSI_STRIP_TYPE::XCVR;
    strip.half_strip = m_run.modes().half_capacity;
    strip.limit = strip.half_strip && !strip.type6 ? set->channel_count() / 2 : set->channel_count();
    // Entry e of one list belongs to entry e of the other; the shorter length keeps the index
    // valid in both.
    const size_t entries = std::min(m_run.set(set).positions.size(), m_run.set(set).positioned_groups.size());
    for (size_t e = 0; e < entries; ++e) {
        const int32_t p = m_run.set(set).positions[e];
        HSSI_XCVR_GROUP* group = m_run.set(set).positioned_groups[e];
        // Dropping negative positions also gives pll_anchor_slot the non-negative p it relies on.
        if (group == nullptr || group->xcvr_channels().empty() || p < 0 || group->flags().hard_ip) continue;
        place_positioned_group(strip, index, group, p);
    }
}

// Places the group's PLLs first, then the master channel's pad, then the channels, with p as a
// cursor that moves past slots kept free. Nothing is reported back: a member that finds no slot or
// is refused simply stays unplaced.
void HSSI_DETAIL_FLOORPLAN::place_positioned_group(const DETAIL_STRIP& strip, int32_t index, HSSI_XCVR_GROUP* group,
                                                   int32_t p) {
    const bool covered = group->flags().master_cgbs_cover_members;
    // Such a group starts at position 6 at the earliest: a p of 2 becomes 6, while 7 stays. This
    // has to precede the anchor computation, which starts from p.
    if (!covered && p < 6 && group->master_cgbs().size() >= 4) p = 6;
    const size_t mc = group->master_cgbs().size();
    const HSSI_CHANNEL_KIND kind = group->kind();
    const int32_t pll_slots = hssi_group_pll_slots(group);
    // The slots still to be kept free for PLLs in the current run of six positions; counted down
    // as they are passed.
    int32_t skip = pll_slots;
    const int32_t n = static_cast<int32_t>(group->xcvr_channels().size());

    const int32_t b = pll_anchor_slot(p, n);
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    if (!first->pll_cells().empty()) place_group_plls(group, pll_anchor_location(index, b));

    const int32_t m = group->cgb_master_index();
    // An index outside the group, such as -1, leaves master null, and no pad is placed.
    const HSSI_XCVR_CHANNEL* master = m >= 0 && m < n ? group->xcvr_channels()[static_cast<size_t>(m)] : nullptr;
    if (master != nullptr) place_master_channel_pad(strip.set, index, master, b);

    if (kind == HSSI_CHANNEL_KIND::TX) skip = 0;
    const HSSI_CELL_GROUP* bonded_cells =
        (kind == HSSI_CHANNEL_KIND::TX || pll_slots == 0) && group->is_bonded() ? first->bonding_cell_list() : nullptr;
    const bool gt = first->flags().gt_channel;

    for (int32_t j = 0; j < n; ++j) {
        const HSSI_XCVR_CHANNEL* member = group->xcvr_channels()[static_cast<size_t>(j)];
        // Such a member uses up no position; p stays for the next one.
        if (member->flags().ksmm_drives_tx_buf) continue;
        int32_t l = p;
        if (strip.type6) {
            // On a type6 strip the test for GT channels goes by the channel number in the record,
            // which can differ from p. Past the end 24 stands in; it is a multiple of 3, so that
            // test does not fire.
            l = p < static_cast<int32_t>(strip.set->channels().size())
                    ? hssi_channel_number(strip.set->channels()[static_cast<size_t>(p)])
                    : 24;
        }
        // A GT channel does not take the third slot of three: l = 5 has remainder 2, so p moves on
        // by one.
        if (gt && l % 3 == 2) ++p;
        // In a group with a CGB master index, the anchor slot around which the PLLs go is stepped
        // over.
        if (p == b && m >= 0) ++p;
        // A new run of six renews the number of slots to keep free. A group with master CGBs that
        // do not cover its members gets no renewal and only uses up what is left from the start.
        if (p % 6 == 0) {
            if (kind == HSSI_CHANNEL_KIND::TX)
                skip = 0;
            else if (mc == 0 || covered)
                skip = pll_slots;
        }
        // The second and fifth slots of each six are the ones kept free. An RX group without
        // master CGBs that needs 2 PLL slots and starts at 0 puts its members at 0, 2, 3, 5 and
        // then 6, where the count starts again.
        if (skip > 0 && (p % 6 == 1 || p % 6 == 4)) {
            ++p;
            --skip;
        }
        // Tested after all the steps that move p, so no location past the strip is asked for; the
        // remaining members stay unplaced.
        if (p >= strip.limit) break;
        FPP_LOCATION* location = strip.location_at(p);
        FPP_CELL* cell = detail_cell_of_member(member, bonded_cells, j);
        if (cell == nullptr || cell->location() != nullptr) continue;
        if ((mc > 0 || strip.type6) && location != nullptr) location = strip.skip_occupied(p, location);
        // The master channel's own cell is left out and takes no position here;
        // place_master_channel_pad deals with it through its pad.
        if ((m < 0 || master == nullptr || cell != master->cell()) && location != nullptr) {
            // A location of another type is exchanged for its partner. Without a partner p does
            // not move, so the next member starts from the same slot.
            if (location->type() != cell->type()) location = m_checker.get_partner_channel_location(location);
            if (location != nullptr) {
                // A refusal leaves the cell to the placer's own run.
                (void)fpp_place_simple(cell, location, nullptr);
                ++p;
            }
        }
    }
}

void HSSI_DETAIL_FLOORPLAN::place_master_channel_pad(const HSSI_CHANNEL_SET* set, int32_t index,
                                                     const HSSI_XCVR_CHANNEL* master, int32_t b) {
    FPP_CELL* pad = m_checker.find_pad_cell(master->cell(), true);
    const HSSI_XCVR_CHANNEL* anchor = hssi_strip_channel_at(set, 2 * int64_t{b});
    std::vector<FPP_LOCATION*> pads;
    if (anchor != nullptr && anchor->location() != nullptr)
        m_checker.collect_pad_locations(anchor->location(), pads, true);
    // Only a single pad location is an unambiguous choice; with none or several the pad is left
    // alone. The null group sends the call down the plain cell route, and its result is not
    // needed, as a pad that fails stays unplaced.
    if (pad != nullptr && pads.size() == 1 && master->cell() != nullptr && master->cell()->location() == nullptr)
        place_group_at_candidates(pad, {pads.front()}, index, nullptr);
}

FPP_CELL* HSSI_DETAIL_FLOORPLAN::detail_cell_of_member(const HSSI_XCVR_CHANNEL* member,
                                                       const HSSI_CELL_GROUP* bonded_cells, int32_t j) const {
    // Members past the end of the bonding list use their own cell: with 8 members and a list of 4,
    // members 0 to 3 come from the list and 4 to 7 from their records.
    if (bonded_cells == nullptr || j >= static_cast<int32_t>(bonded_cells->size())) return member->cell();
    FPP_CELL* cell = (*bonded_cells)[static_cast<size_t>(j)];
    // A duplex cluster without a TX cluster below it is returned as it is. A null list entry is
    // passed on too, so the caller has to test the result.
    if (cell != nullptr && cell->type() == m_types.HSSI_DUPLEX_CHANNEL_CLUSTER) {
        std::vector<FPP_CELL*> tx = cell->get_descendants(m_types.HSSI_TX_CHANNEL_CLUSTER);
        if (!tx.empty()) cell = tx.front();
    }
    return cell;
}
