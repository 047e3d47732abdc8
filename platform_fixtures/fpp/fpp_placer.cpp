#include "platform_fixtures/fpp/fpp_placer.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform_fixtures/fpp/fpp_placer_diagnosis.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>

// One cell of a unit: where it may go, in the order it tries them, and the next to try.
struct FPP_PLACER::SLOT {
    FPP_CELL* cell = nullptr;
    std::vector<FPP_LOCATION*> candidates;
    size_t next = 0;  // it stands on candidates[next - 1] while it is placed
    size_t keep = 0;  // cells the placer had placed before it
};

// The earlier frames whose placements stopped a candidate of a frame: those marked, and every frame before
// `all_before` (a refusal of the module, a shared resource: any of them). A sweep marks a frame for each
// location taken, so the marks are bits.
struct FPP_PLACER::CONFLICTS {
    std::vector<bool> marks;  // by frame, each at or after all_before
    size_t marked = 0;
    size_t all_before = 0;

    bool empty() const { return marked == 0 && all_before == 0; }
    void add(size_t frame) {
        if (frame < all_before) return;
        if (marks.size() <= frame) marks.resize(frame + 1, false);
        if (!marks[frame]) {
            marks[frame] = true;
            ++marked;
        }
    }
    void add_all_before(size_t end) {
        for (size_t i = all_before; i < std::min(end, marks.size()); ++i) {
            if (!marks[i]) continue;
            marks[i] = false;
            --marked;
        }
        all_before = std::max(all_before, end);
    }
    void add(const CONFLICTS& other) {
        add_all_before(other.all_before);
        for (size_t i = other.all_before; i < other.marks.size(); ++i)
            if (other.marks[i]) add(i);
    }
    // The latest frame, taken out.
    size_t take_latest() {
        if (marked == 0) return --all_before;
        size_t latest = marks.size() - 1;
        while (!marks[latest]) --latest;
        marks[latest] = false;
        --marked;
        return latest;
    }
};

// One unit of the search: its cells' slots, in the order they are placed, and the earlier frames whose
// placements stopped one of its candidates.
struct FPP_PLACER::FRAME {
    FPP_CELL* unit = nullptr;
    bool fixed = false;  // placed before the placer ran: only its members and wired cells are placed
    size_t keep = 0;     // cells the placer had placed before this frame
    bool started = false;
    std::vector<SLOT> slots;
    CONFLICTS conflicts;
};

// Going back after a unit found no arrangement, until it and every unit moved on its behalf stand again:
// the frames it changed as they stood before, to be put back if it cannot end so.
struct FPP_PLACER::EPISODE {
    FPP_CELL* origin = nullptr;  // the unit that sent the search back first
    size_t saved_from = 0;       // the first frame of `saved`
    std::vector<FRAME> saved;
    std::set<const FPP_CELL*> pending;  // units to place again before it ends
};

namespace {

bool holds_placed_cell(const FPP_CELL* cell) {
    if (cell->location() != nullptr) return true;
    return std::any_of(cell->children().begin(), cell->children().end(), holds_placed_cell);
}

bool holds_unplaced_cell(const FPP_CELL* cell) {
    if (cell->location() == nullptr) return true;
    return std::any_of(cell->children().begin(), cell->children().end(), holds_unplaced_cell);
}

bool inside(const FPP_CELL* cell, const FPP_CELL* top) {
    for (; cell != nullptr; cell = cell->parent())
        if (cell == top) return true;
    return false;
}

// The placed cells outside the tree that cells of the tree are linked to.
void placed_neighbours(const FPP_CELL* top, const FPP_CELL* cell, std::set<const FPP_CELL*>& found) {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* other = link->src() == cell ? link->dst() : link->src();
        if (other != nullptr && other->location() != nullptr && !inside(other, top)) found.insert(other);
    }
    for (const FPP_CELL* child : cell->children()) placed_neighbours(top, child, found);
}

// What a cell is known by, whatever order the design lists its cells in: an atom's cell by its name, a
// cluster of the module by the first name among its members (the module numbers clusters in design order).
std::string order_key(const FPP_CELL* cell) {
    if (cell->payload() != FPP_NO_PAYLOAD || cell->children().empty()) return cell->name();
    std::string key;
    for (const FPP_CELL* child : cell->children()) {
        const std::string own = order_key(child);
        if (key.empty() || own < key) key = own;
    }
    return key;
}

}  // namespace

FPP_PLACER::FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks)
    : m_design(design), m_callbacks(std::move(callbacks)), m_rules(device) {
    FPP_CHECK(device != nullptr);
    FPP_CHECK(design != nullptr);
}

FPP_PLACER::~FPP_PLACER() = default;

bool FPP_PLACER::is_legal(FPP_CELL* cell, FPP_LOCATION* location) const {
    if (cell == nullptr || location == nullptr) return false;
    return m_rules.check(cell, location).legal();
}

// --- the order of the units ---------------------------------------------------------------------------

size_t FPP_PLACER::reaching_homes(const FPP_CELL* unit) {
    const auto [entry, fresh] = m_reaching_homes.try_emplace(unit, m_rules.reaching_homes(unit));
    if (fresh) {
        for (const FPP_CELL* member : unit->children())
            if (member->location() == nullptr) entry->second = std::min(entry->second, reaching_homes(member));
    }
    return entry->second;
}

FPP_CELL* FPP_PLACER::most_constrained() {
    // The clusters that hold fixed cells (each has its one place) by name; then the units that found no
    // arrangement before, most often first: the hard ones go before those moved for their sake; then the
    // units that only some of their locations let route to all their loads, fewest first; then the unit
    // linked to most placed cells, then the unit of fewest locations; then by name. A cell driven over a
    // wire of the die goes with its driver, which counts the links of both (unless the wires run in a
    // circle: then one of them goes first). While going back, only the units to place again.
    FPP_CELL* best = nullptr;
    std::tuple<int, int, int, size_t, int, size_t, std::string> best_rank;
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->parent() != nullptr || m_given_up.count(cell) != 0 || !holds_unplaced_cell(cell)) continue;
        if (m_episode && m_episode->pending.count(cell) == 0) continue;
        const bool fixed = holds_placed_cell(cell);
        std::set<const FPP_CELL*> neighbours;
        if (!fixed) {
            for (const FPP_CELL* member : m_rules.wired_group(cell)) placed_neighbours(member, member, neighbours);
        }
        const auto failures = m_failures.find(cell);
        auto rank = std::make_tuple(fixed || m_rules.wired_driver(cell, m_given_up) == nullptr ? 0 : 1, fixed ? 0 : 1,
                                    failures == m_failures.end() ? 0 : -failures->second,
                                    fixed ? SIZE_MAX : reaching_homes(cell), -static_cast<int>(neighbours.size()),
                                    fixed ? 0 : m_rules.device()->get_locations(cell->type()).size(), order_key(cell));
        if (best == nullptr || rank < best_rank) {
            best = cell;
            best_rank = std::move(rank);
        }
    }
    return best;
}

// --- one unit's arrangements ----------------------------------------------------------------------------

void FPP_PLACER::spend(long work) {
    m_work += work;
    m_unit_work += work;
}

std::vector<FPP_LOCATION*> FPP_PLACER::sweep(FRAME& frame, const FPP_PLACER_STEP& step) {
    std::vector<FPP_LOCATION*> legal;
    const std::vector<FPP_LOCATION*> homes = m_rules.homes(step);
    spend(static_cast<long>(homes.size()));
    for (FPP_LOCATION* location : homes) {
        const FPP_PLACER_CHECK check = m_rules.check(step.cell, location);
        if (check.legal()) {
            // A location whose outputs reach too few locations for the cells they drive is none of the cell's.
            if (!m_rules.shortfall(step.cell, location)) legal.push_back(location);
            continue;
        }
        const bool taken = check.fault == FPP_PLACER_FAULT::TAKEN;
        const bool narrowed = check.fault == FPP_PLACER_FAULT::REQUIREMENT && check.shared;
        // Were it freed, a location whose routes miss placed cells would not serve: those cells stand in the way.
        if ((!taken && !narrowed) || blame_routes(frame, step.cell, location)) continue;
        if (taken) {
            // The cell on it may give it back.
            blame(frame, check.other);
        } else {
            // Any placed cell may have narrowed the resource.
            blame_all(frame);
        }
    }
    if (m_callbacks.sort_locations) m_callbacks.sort_locations(step.cell, legal);
    return legal;
}

bool FPP_PLACER::open_next(FRAME& frame) {
    std::vector<FPP_CELL*> cells;
    if (frame.fixed) cells.push_back(frame.unit);
    for (const SLOT& slot : frame.slots) cells.push_back(slot.cell);
    const FPP_PLACER_STEP step = cells.empty() ? FPP_PLACER_STEP{frame.unit} : m_rules.next_step(cells, m_given_up);
    if (step.cell == nullptr) return false;
    SLOT& slot = frame.slots.emplace_back();
    slot.cell = step.cell;
    slot.keep = m_placed.size();
    slot.candidates = sweep(frame, step);
    return true;
}

bool FPP_PLACER::move_on(FRAME& frame, SLOT& slot) {
    while (slot.next < slot.candidates.size()) {
        FPP_LOCATION* location = slot.candidates[slot.next++];
        spend(1);
        if (m_callbacks.can_likely_place && !m_callbacks.can_likely_place(slot.cell, location)) {
            // The module may have refused it for any cell placed so far.
            blame_all(frame);
            continue;
        }
        slot.cell->place(location);
        m_placed.push_back(slot.cell);
        m_owner[slot.cell] = m_stack.size() - 1;
        const std::vector<const FPP_CELL*> blocked = m_rules.unroutable(slot.cell);
        if (blocked.empty()) return true;
        blame_unroutable(frame, blocked);
        take_back(slot.keep);
    }
    return false;
}

bool FPP_PLACER::arrange(FRAME& frame) {
    bool arranged = false;
    if (!frame.started) {
        frame.started = true;
        // A cluster fixed with a member outside it has no arrangement.
        const bool broken = frame.fixed && m_rules.member_outside(frame.unit, frame.unit->location()) != nullptr;
        if (!broken && !open_next(frame)) arranged = true;
    }
    while (!arranged && !frame.slots.empty()) {
        SLOT& slot = frame.slots.back();
        take_back(slot.keep);
        if (move_on(frame, slot)) {
            arranged = !open_next(frame);
            continue;
        }
        // The slot has no candidate left: the cell before it moves on.
        frame.slots.pop_back();
        if (budget_spent()) break;
    }
    return arranged;
}

// --- who stood in the way -------------------------------------------------------------------------------

void FPP_PLACER::blame(FRAME& frame, const FPP_CELL* placed_cell) {
    // The frame that placed the cell, whether it is that frame's unit, a member of it or a cell it drives
    // over a wire of the die; a cell fixed before the placer ran, or placed by this frame, is no one's.
    const auto owner = m_owner.find(placed_cell);
    const size_t current = m_stack.size() - 1;
    if (owner != m_owner.end() && owner->second < current) frame.conflicts.add(owner->second);
}

bool FPP_PLACER::blame_routes(FRAME& frame, const FPP_CELL* cell, const FPP_LOCATION* location) {
    const std::vector<const FPP_CELL*> blocked = m_rules.unroutable(cell, location);
    if (!blocked.empty()) {
        blame_unroutable(frame, blocked);
        return true;
    }
    // A member of a cluster that routes from none of its places below the location, each of which blames the
    // cells it cannot reach from there.
    for (const FPP_CELL* member : cell->children()) {
        const auto placed_end = [member](const FPP_LINK* link) {
            const FPP_CELL* other = link->src() == member ? link->dst() : link->src();
            return other != nullptr && other != member && other->location() != nullptr;
        };
        if (member->location() != nullptr || std::none_of(member->links().begin(), member->links().end(), placed_end))
            continue;
        std::vector<std::vector<const FPP_CELL*>> each;
        for (const FPP_LOCATION* home : location->get_descendants(member->type())) {
            each.push_back(m_rules.unroutable(member, home));
            if (each.back().empty()) break;
        }
        if (each.empty() || each.back().empty()) continue;
        for (const std::vector<const FPP_CELL*>& blocked_there : each) blame_unroutable(frame, blocked_there);
        return true;
    }
    return false;
}

void FPP_PLACER::blame_all(FRAME& frame) { frame.conflicts.add_all_before(m_stack.size() - 1); }

void FPP_PLACER::blame_unroutable(FRAME& frame, const std::vector<const FPP_CELL*>& blocked) {
    // One cell the link cannot reach is enough to stop the candidate: the earliest frame's (or none, when a
    // cell fixed before the placer ran or placed by this frame is among them) lets the search go back
    // furthest.
    const size_t current = m_stack.size() - 1;
    size_t earliest = current;
    for (const FPP_CELL* cell : blocked) {
        const auto owner = m_owner.find(cell);
        if (owner == m_owner.end() || owner->second >= current) return;
        earliest = std::min(earliest, owner->second);
    }
    frame.conflicts.add(earliest);
}

// --- going back -----------------------------------------------------------------------------------------

void FPP_PLACER::take_back(size_t keep) {
    while (m_placed.size() > keep) {
        m_owner.erase(m_placed.back());
        m_placed.back()->unplace();
        m_placed.pop_back();
    }
}

void FPP_PLACER::give_up(FPP_CELL* unit, bool spent) {
    m_given_up.insert(unit);
    m_given_up_order.push_back(unit);
    FPP_PLACER_DIAGNOSIS diagnosis(
        m_rules, m_callbacks, [this](const FPP_CELL* cell) { return m_owner.count(cell) != 0; }, m_given_up);
    m_why[unit] = diagnosis.why(unit, spent ? std::optional<long>(m_budget) : std::nullopt);
}

void FPP_PLACER::placed(const FPP_CELL* unit) {
    if (!m_episode) return;
    // A unit to place again may have come back with another (a cell driven over a wire of the die).
    m_episode->pending.erase(unit);
    std::erase_if(m_episode->pending, [](const FPP_CELL* pending) { return !holds_unplaced_cell(pending); });
    if (m_episode->pending.empty()) m_episode.reset();
}

void FPP_PLACER::save_from(size_t index) {
    EPISODE& episode = *m_episode;
    if (index >= episode.saved_from) return;
    std::vector<FRAME> originals;
    originals.push_back(m_stack[index]);
    for (size_t i = index + 1; i < episode.saved_from; ++i) originals.push_back(std::move(m_stack[i]));
    episode.saved.insert(episode.saved.begin(), std::make_move_iterator(originals.begin()),
                         std::make_move_iterator(originals.end()));
    episode.saved_from = index;
}

void FPP_PLACER::abandon_episode(bool spent) {
    EPISODE& episode = *m_episode;
    take_back(episode.saved.empty() ? m_placed.size() : episode.saved.front().keep);
    m_stack.resize(episode.saved_from);
    for (FRAME& frame : episode.saved) {
        m_stack.push_back(std::move(frame));
        for (const SLOT& slot : m_stack.back().slots) {
            slot.cell->place(slot.candidates[slot.next - 1]);
            m_placed.push_back(slot.cell);
            m_owner[slot.cell] = m_stack.size() - 1;
        }
    }
    FPP_CELL* origin = episode.origin;
    m_episode.reset();
    give_up(origin, spent);
}

void FPP_PLACER::go_back() {
    FRAME failed = std::move(m_stack.back());
    m_stack.pop_back();
    take_back(failed.keep);
    ++m_failures[failed.unit];
    CONFLICTS conflicts = std::move(failed.conflicts);
    if (!m_episode) {
        if (conflicts.empty() || budget_spent()) {
            give_up(failed.unit, !conflicts.empty());
            return;
        }
        m_episode = std::make_unique<EPISODE>();
        m_episode->origin = failed.unit;
        m_episode->saved_from = m_stack.size();
    }
    m_episode->pending.insert(failed.unit);
    for (;;) {
        if (conflicts.empty() || budget_spent()) {
            abandon_episode(!conflicts.empty());
            return;
        }
        // Back to the latest frame that stood in the way; the frames after it go, and their units are placed
        // again after it.
        const size_t back = conflicts.take_latest();
        for (size_t i = back + 1; i < m_stack.size(); ++i) m_episode->pending.insert(m_stack[i].unit);
        const size_t keep = back + 1 < m_stack.size() ? m_stack[back + 1].keep : m_placed.size();
        save_from(back);
        take_back(keep);
        m_stack.resize(back + 1);
        FRAME& to = m_stack.back();
        to.conflicts.add(conflicts);
        if (arrange(to)) return;
        m_episode->pending.insert(to.unit);
        conflicts = std::move(to.conflicts);
        take_back(to.keep);
        m_stack.pop_back();
    }
}

FPP_PLACER_RESULT FPP_PLACER::place() {
    FPP_PLACER_RESULT result;
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() != nullptr) ++result.fixed;
    }
    while (FPP_CELL* unit = most_constrained()) {
        if (m_episode && budget_spent()) {
            abandon_episode(true);
            continue;
        }
        // A unit taken up afresh has a budget of its own.
        if (!m_episode) m_unit_work = 0;
        FRAME& frame = m_stack.emplace_back();
        frame.unit = unit;
        frame.fixed = unit->location() != nullptr;
        frame.keep = m_placed.size();
        if (arrange(frame)) {
            placed(unit);
        } else {
            go_back();
        }
    }
    check_links(result);
    result.placed = static_cast<int>(m_placed.size());
    result.work = m_work;
    if (!m_given_up_order.empty()) {
        result.first_unplaced = m_given_up_order.front();
        result.first_why = m_why[result.first_unplaced];
        result.also_unplaced.assign(m_given_up_order.begin() + 1, m_given_up_order.end());
    }
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() != nullptr) continue;
        result.unplaced.push_back(cell);
        // A member of a cluster that found no location was never at fault itself.
        const FPP_CELL* cluster = cell;
        while (m_given_up.count(cluster) == 0 && cluster->parent() != nullptr) cluster = cluster->parent();
        if (cluster == cell) {
            result.why_unplaced[cell] = m_why[cell];
        } else if (cluster->location() == nullptr) {
            result.why_unplaced[cell] = "its cluster " + cluster->name() + " found no location";
        } else {
            result.why_unplaced[cell] = "its cluster " + cluster->name() + ", fixed at " + cluster->location()->name() +
                                        ", found no place for its members";
        }
    }
    return result;
}

void FPP_PLACER::check_links(FPP_PLACER_RESULT& result) {
    // The search routed each link of a cell it placed; a link between cells placed before it ran is known
    // only here.
    FPP_PLACER_DIAGNOSIS diagnosis(
        m_rules, m_callbacks, [this](const FPP_CELL* cell) { return m_owner.count(cell) != 0; }, m_given_up);
    for (const FPP_LINK* link : m_design->links()) {
        const FPP_CELL* src = link->src();
        const FPP_CELL* dst = link->dst();
        if (src == nullptr || dst == nullptr || src == dst || src->location() == nullptr ||
            dst->location() == nullptr || m_rules.routed(link))
            continue;
        result.unrouted.emplace_back(link, diagnosis.unrouted(link));
    }
}
