#include "platform_fixtures/fpp/fpp_placer.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <optional>
#include <tuple>

// Why one location failed a cell: a clause said of the location ("" when it did not fail), what to
// change when it is the clause that stops the cell, and how near the clause comes to the cause (a
// location tried comes before one that never was).
struct FPP_PLACER::MISS {
    std::string clause;
    std::string hint;
    int rank = 0;
    std::string first;    // the clause said of the first location it stops, when it names more
    bool shared = false;  // a resource that any placed cell may have narrowed stopped it
    bool empty() const { return clause.empty(); }
};

// Why every location failed a cell, clause by clause, each with the number of locations it stopped.
struct FPP_PLACER::MISSES {
    struct CLAUSE {
        MISS miss;
        int count = 0;
    };
    std::vector<CLAUSE> clauses;
    int locations = 0;
    std::string first_location;
    std::string nowhere;  // said when there was no location at all

    void add(const FPP_LOCATION* location, const MISS& miss) {
        if (locations++ == 0) first_location = location->name();
        auto same =
            std::find_if(clauses.begin(), clauses.end(), [&](const CLAUSE& c) { return c.miss.clause == miss.clause; });
        if (same == clauses.end()) same = clauses.insert(clauses.end(), CLAUSE{miss, 0});
        ++same->count;
    }
    std::vector<CLAUSE> ordered() const {
        std::vector<CLAUSE> sorted = clauses;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CLAUSE& a, const CLAUSE& b) { return a.miss.rank < b.miss.rank; });
        return sorted;
    }
    // "on its only location L, <clause>" (without the location's name when `name_it` is false, for a
    // member of a cluster tried on several) or "of its 4 locations, 2: <clause>; 2: <clause>".
    std::string said(bool name_it) const {
        if (locations == 0) return nowhere;
        const std::vector<CLAUSE> sorted = ordered();
        const auto clause = [](const CLAUSE& c) {
            return c.count == 1 && !c.miss.first.empty() ? c.miss.first : c.miss.clause;
        };
        if (locations == 1)
            return (name_it ? "on its only location " + first_location + ", " : "") + clause(sorted.front());
        std::string text = "of its " + std::to_string(locations) + " locations, ";
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (i == 3) return text + "; ...";
            text += (i > 0 ? "; " : "") + std::to_string(sorted[i].count) + ": " + clause(sorted[i]);
        }
        return text;
    }
    std::string hint() const { return clauses.empty() ? std::string() : ordered().front().miss.hint; }
};

// One top-level cell of the search: its candidates, the next to try, and the earlier frames whose
// placements stopped a candidate.
struct FPP_PLACER::FRAME {
    FPP_CELL* unit = nullptr;
    bool fixed = false;  // placed before the placer ran: only its members are placed
    std::vector<FPP_LOCATION*> candidates;
    size_t next = 0;
    size_t keep = 0;  // cells the placer had placed before this frame
    MISSES misses;
    std::set<size_t> conflicts;
    // The first later cell that found no location and sent the search back here, and why, until it stands:
    // when no earlier cell can help either, that cell is the one left unplaced.
    FPP_CELL* origin = nullptr;
    std::string origin_why;
};

namespace {

// The clauses' ranks: a location tried, refused, illegal for the cell itself, taken.
constexpr int RANK_TRIED = 0;
constexpr int RANK_REFUSED = 1;
constexpr int RANK_ILLEGAL = 2;
constexpr int RANK_TAKEN = 3;

bool below(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    if (location == ancestor) return true;
    for (const FPP_LOCATION* parent : location->parents()) {
        if (below(parent, ancestor)) return true;
    }
    return false;
}

// A member of the cell's cluster, placed already, that does not stand below the location; null when
// there is none.
const FPP_CELL* fixed_member_outside(const FPP_CELL* cell, const FPP_LOCATION* location) {
    for (const FPP_CELL* child : cell->children()) {
        if (child->location() != nullptr && !below(child->location(), location)) return child;
        if (const FPP_CELL* deeper = fixed_member_outside(child, location)) return deeper;
    }
    return nullptr;
}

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
    : m_device(device), m_design(design), m_callbacks(std::move(callbacks)) {
    FPP_CHECK(device != nullptr);
    FPP_CHECK(design != nullptr);
}

FPP_PLACER::~FPP_PLACER() = default;

void FPP_PLACER::set_region(FPP_CELL* cell, const FPP_PLACER_REGION& region) { m_regions[cell] = region; }

void FPP_PLACER::set_die(const DEV_DEVICE* device) { m_die = FPP_DIE_WIRING(device); }

const FPP_PLACER_REGION* FPP_PLACER::region_of(const FPP_CELL* cell) const {
    for (; cell != nullptr; cell = cell->parent()) {
        auto it = m_regions.find(cell);
        if (it != m_regions.end()) return &it->second;
    }
    return nullptr;
}

const FPP_REQUIREMENT* FPP_PLACER::unmet_requirement(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    const std::vector<FPP_LOCATION*> holders = location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE);
    static const FPP_SYMBOL merge_group = FPP_SYMBOL::use("MERGE_GROUP");
    for (const FPP_REQUIREMENT& requirement : cell->get_requirements()) {
        // Merge-group requirements say which cells the merge pass may fold together after
        // placement; they ask nothing of the location a cell takes.
        if (requirement.name() == merge_group) continue;
        const bool met = std::any_of(holders.begin(), holders.end(), [&](const FPP_LOCATION* holder) {
            const std::vector<FPP_RESOURCE*> resources = holder->resources();
            return std::any_of(resources.begin(), resources.end(),
                               [&](const FPP_RESOURCE* resource) { return resource->can_meet(requirement); });
        });
        if (!met) return &requirement;
    }
    return nullptr;
}

FPP_PLACER::MISS FPP_PLACER::illegal(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    const std::string type = cell->type().cname();
    if (!location->has_type(cell->type())) return {"it is no " + type + " location", "", RANK_ILLEGAL, ""};
    const FPP_PLACER_REGION* region = region_of(cell);
    if (region != nullptr && !region->contains(location->x(), location->y()))
        return {"it lies outside its region", "its region holds no other " + type + " location", RANK_ILLEGAL, ""};
    // The region a module set on the cell (or its nearest constrained ancestor) binds it as well.
    if (const FPP_REGION_CONSTRAINT* constraint = fpp_effective_region(cell);
        constraint && !constraint->allows(location)) {
        const std::string box = constraint->box().describe();
        return {"it lies outside its region constraint " + box,
                "its region constraint " + box + " holds no other " + type + " location", RANK_ILLEGAL, ""};
    }
    if (const FPP_CELL* member = fixed_member_outside(cell, location))
        return {"it does not hold its member " + member->name() + ", fixed at " + member->location()->name(),
                "where its members stand decides where it goes", RANK_ILLEGAL, ""};
    if (const FPP_REQUIREMENT* requirement = unmet_requirement(cell, location)) {
        const char* value = requirement->value().is_null() ? nullptr : requirement->value().cname();
        const std::string wanted = requirement->name().cname() + (value != nullptr ? std::string("=") + value : "");
        MISS miss{"it does not offer its requirement " + wanted, "no other " + type + " location offers " + wanted,
                  RANK_ILLEGAL, ""};
        for (const FPP_LOCATION* holder : location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE)) {
            const FPP_RESOURCE* resource = holder->resource(requirement->name());
            if (resource != nullptr && resource->is_multivalue()) miss.shared = true;
        }
        return miss;
    }
    // Taken last: what the location lacks for the cell itself stays lacking when the location is free.
    for (const FPP_CELL* other : location->get_cells()) {
        if (other != cell)
            return {"taken by another cell", "the part has no other free " + type + " location: a larger part has more",
                    RANK_TAKEN, "taken by cell " + other->name()};
    }
    return {};
}

bool FPP_PLACER::is_legal(FPP_CELL* cell, FPP_LOCATION* location) const {
    if (cell == nullptr || location == nullptr) return false;
    return illegal(cell, location).empty();
}

void FPP_PLACER::blame(const FPP_CELL* placed_cell) {
    if (m_stack.empty()) return;
    const size_t current = m_stack.size() - 1;
    std::set<size_t>& conflicts = m_stack.back().conflicts;
    if (placed_cell == nullptr) {
        for (size_t i = 0; i < current; ++i) conflicts.insert(i);
        return;
    }
    const auto owner = m_owner.find(placed_cell);
    if (owner != m_owner.end() && owner->second < current) conflicts.insert(owner->second);
}

std::string FPP_PLACER::named(const FPP_CELL* cell) const {
    const std::string how = m_callbacks.describe ? m_callbacks.describe(cell) : std::string();
    return "cell " + cell->name() + " at " + cell->location()->name() + (how.empty() ? "" : " (" + how + ")");
}

std::vector<FPP_LOCATION*> FPP_PLACER::candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& locations,
                                                  MISSES& misses) {
    std::vector<FPP_LOCATION*> legal;
    const FPP_CELL* outside = nullptr;
    for (FPP_LOCATION* location : locations) {
        // Only the locations that hold the members placed already are candidates at all.
        if (const FPP_CELL* member = fixed_member_outside(cell, location)) {
            outside = member;
            continue;
        }
        const MISS miss = illegal(cell, location);
        if (miss.empty()) {
            legal.push_back(location);
            continue;
        }
        misses.add(location, miss);
        // A cell the placer placed may give the location back; a shared resource may have been narrowed
        // by any of them.
        for (const FPP_CELL* other : location->get_cells()) blame(other);
        if (miss.shared) blame(nullptr);
    }
    const std::string type = cell->type().cname();
    misses.nowhere = outside != nullptr ? "no " + type + " location holds its member " + outside->name() +
                                              ", fixed at " + outside->location()->name()
                                        : "the part has no " + type + " location";
    if (m_callbacks.sort_locations) m_callbacks.sort_locations(cell, legal);
    if (m_callbacks.can_likely_place) {
        std::erase_if(legal, [&](FPP_LOCATION* location) {
            if (m_callbacks.can_likely_place(cell, location)) return false;
            misses.add(location, {"the module refused it", "the module's message above says why", RANK_REFUSED, ""});
            // The module may have refused it for any cell placed so far.
            blame(nullptr);
            return true;
        });
    }
    return legal;
}

FPP_PLACER::MISS FPP_PLACER::unroutable_link(const FPP_CELL* cell) {
    // A placement the router cannot complete is no placement. A link whose source port has a node is
    // routed over the placer's model; one whose source port has none goes over a wire of the die itself,
    // which the die answers for (where it can tell). A link to a cell fixed before the placer ran is named
    // first: no other placement can help it.
    const FPP_CELL* blocker = nullptr;
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* other = link->src() == cell ? link->dst() : link->src();
        if (other == cell || other == nullptr || other->location() == nullptr) continue;
        bool routed = true;
        if (link->src()->location()->rr_node(link->src_port()) == nullptr) {
            const std::optional<bool> wired = m_die.wires(link);
            routed = !wired.has_value() || *wired;
        } else {
            routed = routes(link);
        }
        if (routed) continue;
        if (blocker == nullptr || (m_owner.count(blocker) != 0 && m_owner.count(other) == 0)) blocker = other;
    }
    if (blocker == nullptr) return {};
    blame(blocker);
    return {"its link with " + named(blocker) + " has no route",
            "to place it, change the location assignments so that one " + std::string(cell->type().cname()) +
                " location reaches every cell it links",
            RANK_TRIED, ""};
}

bool FPP_PLACER::routes(const FPP_LINK* link) {
    // What fpp_get_route finds, with the nodes the source reaches walked once: the placer asks the same
    // source about many locations.
    const FPP_RR_NODE* from = link->src()->location()->rr_node(link->src_port());
    const auto [entry, walk] = m_reach.try_emplace(from);
    auto& reach = entry->second;
    if (walk) {
        std::vector<const FPP_RR_NODE*> queue = {from};
        for (size_t i = 0; i < queue.size(); ++i)
            for (const FPP_RR_NODE* next : queue[i]->fanout())
                if (reach.insert(next).second) queue.push_back(next);
    }
    const FPP_LOCATION* to_location = link->dst()->location();
    if (const FPP_RR_NODE* to = to_location->rr_node(link->dst_port())) return to == from || reach.count(to) != 0;
    // An input without a node of its own is reached at a node of the destination's location.
    return std::any_of(to_location->rr_nodes().begin(), to_location->rr_nodes().end(),
                       [&](const FPP_RR_NODE* node) { return node != from && reach.count(node) != 0; });
}

FPP_PLACER::MISS FPP_PLACER::try_location(FPP_CELL* cell, FPP_LOCATION* location) {
    ++m_tries;
    const size_t keep = m_placed.size();
    cell->place(location);
    m_placed.push_back(cell);
    m_owner[cell] = m_stack.size() - 1;
    MISS miss = unroutable_link(cell);
    if (miss.empty()) miss = place_members(cell, 0);
    if (miss.empty()) miss = place_wired(cell);
    if (!miss.empty()) take_back(keep);
    return miss;
}

bool FPP_PLACER::over_die_wire(const FPP_LINK* link) const {
    if (!m_die.known() || link->src() == nullptr) return false;
    // Unplaced, the source's type tells: its locations all have the port's node, or none has.
    const FPP_LOCATION* at = link->src()->location();
    if (at == nullptr) {
        const std::vector<FPP_LOCATION*>& locations = m_device->get_locations(link->src()->type());
        if (locations.empty()) return false;
        at = locations.front();
    }
    return at->rr_node(link->src_port()) == nullptr;
}

const FPP_CELL* FPP_PLACER::wired_driver(const FPP_CELL* cell) const {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* driver = link->src();
        if (link->dst() == cell && driver != nullptr && driver != cell && driver->parent() == nullptr &&
            driver->location() == nullptr && m_given_up.count(driver) == 0 && over_die_wire(link))
            return driver;
    }
    return nullptr;
}

std::vector<const FPP_CELL*> FPP_PLACER::wired_group(const FPP_CELL* cell) const {
    std::vector<const FPP_CELL*> group = {cell};
    for (size_t i = 0; i < group.size(); ++i) {
        for (const FPP_LINK* link : group[i]->links()) {
            const FPP_CELL* load = link->dst();
            if (link->src() == group[i] && load != nullptr && load->parent() == nullptr &&
                load->location() == nullptr && std::find(group.begin(), group.end(), load) == group.end() &&
                over_die_wire(link))
                group.push_back(load);
        }
    }
    return group;
}

FPP_PLACER::MISS FPP_PLACER::place_wired(FPP_CELL* cell) {
    for (const FPP_LINK* link : cell->links()) {
        FPP_CELL* load = link->dst();
        if (link->src() != cell || load == nullptr || load == cell || load->parent() != nullptr ||
            load->location() != nullptr || !over_die_wire(link))
            continue;
        std::vector<FPP_LOCATION*> ends;
        for (DEV_GLOBAL_ID gid : m_die.driven_blocks(cell->location(), link->src_port())) {
            FPP_LOCATION* location = m_device->get_location_by_payload(static_cast<FPP_PAYLOAD>(gid));
            if (location != nullptr && location->has_type(load->type())) ends.push_back(location);
        }
        // No block of the load's type on the wire: the load is placed on its own.
        if (ends.empty()) continue;
        MISSES misses;
        bool placed = false;
        for (FPP_LOCATION* location : candidates(load, ends, misses)) {
            const MISS miss = try_location(load, location);
            if (miss.empty()) {
                placed = true;
                break;
            }
            misses.add(location, miss);
        }
        if (!placed)
            return {"its wired cell " + load->name() + " found no location: " + misses.said(false), misses.hint(),
                    RANK_TRIED, ""};
    }
    return {};
}

FPP_PLACER::MISS FPP_PLACER::place_members(FPP_CELL* cell, size_t i) {
    const std::vector<FPP_CELL*>& children = cell->children();
    for (; i < children.size() && children[i]->location() != nullptr; ++i) {
        // A member placed already must stand inside its cluster; its own members go below it.
        FPP_CELL* fixed = children[i];
        if (!below(fixed->location(), cell->location()))
            return {"its member " + fixed->name() + " stands fixed at " + fixed->location()->name() + ", outside it",
                    "where its members stand decides where it goes", RANK_ILLEGAL, ""};
        if (MISS miss = place_members(fixed, 0); !miss.empty()) return miss;
    }
    if (i == children.size()) return {};
    FPP_CELL* child = children[i];
    MISSES misses;
    MISS later;  // a later member's failure on every location this one took
    bool own = false;
    for (FPP_LOCATION* location : candidates(child, cell->location()->get_descendants(child->type()), misses)) {
        const size_t keep = m_placed.size();
        MISS miss = try_location(child, location);
        if (miss.empty()) {
            later = place_members(cell, i + 1);
            if (later.empty()) return {};
            take_back(keep);
            if (m_tries >= m_budget) return later;
            continue;
        }
        own = true;
        misses.add(location, miss);
    }
    if (!own && !later.empty()) return later;
    return {"its member " + child->name() + " found no location: " + misses.said(false), misses.hint(), RANK_TRIED, ""};
}

void FPP_PLACER::take_back(size_t keep) {
    while (m_placed.size() > keep) {
        m_owner.erase(m_placed.back());
        m_placed.back()->unplace();
        m_placed.pop_back();
    }
}

FPP_CELL* FPP_PLACER::most_constrained() const {
    // The clusters that hold fixed cells (each has its one place) by name, then the cell linked to most
    // placed cells, then the cell of fewest locations; then by name.
    // A cell driven over a wire of the die goes with its driver, which counts the links of both (unless the
    // wires run in a circle: then one of them goes first).
    FPP_CELL* best = nullptr;
    std::tuple<int, int, int, size_t, std::string> best_rank;
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->parent() != nullptr || m_given_up.count(cell) != 0 || !holds_unplaced_cell(cell)) continue;
        const bool fixed = holds_placed_cell(cell);
        std::set<const FPP_CELL*> neighbours;
        if (!fixed) {
            const std::vector<const FPP_CELL*> group = wired_group(cell);
            for (const FPP_CELL* member : group) placed_neighbours(member, member, neighbours);
        }
        auto rank = std::make_tuple(fixed || wired_driver(cell) == nullptr ? 0 : 1, fixed ? 0 : 1,
                                    -static_cast<int>(neighbours.size()),
                                    fixed ? 0 : m_device->get_locations(cell->type()).size(), order_key(cell));
        if (best == nullptr || rank < best_rank) {
            best = cell;
            best_rank = std::move(rank);
        }
    }
    return best;
}

void FPP_PLACER::give_up(FPP_CELL* cell, const std::string& why) {
    m_given_up.insert(cell);
    m_why[cell] = why;
    if (m_first_given_up == nullptr) m_first_given_up = cell;
}

void FPP_PLACER::advance() {
    while (!m_stack.empty()) {
        FRAME& frame = m_stack.back();
        while (frame.next < frame.candidates.size()) {
            FPP_LOCATION* location = frame.candidates[frame.next++];
            const MISS miss = frame.fixed ? place_members(frame.unit, 0) : try_location(frame.unit, location);
            if (miss.empty()) {
                // A cell that sent the search back here stands now.
                for (FRAME& earlier : m_stack)
                    if (earlier.origin == frame.unit) earlier.origin = nullptr;
                return;
            }
            take_back(frame.keep);
            frame.misses.add(location, miss);
        }
        // No candidate left: go back to the latest frame whose placement stopped one, for its next
        // candidate, unless none did or the budget is spent.
        const std::string hint = frame.misses.hint();
        // A cluster fixed before the placer ran has that one location: its members are the news.
        const std::string why = frame.misses.said(!frame.fixed) + (hint.empty() ? "" : "; " + hint);
        FPP_CELL* origin = frame.origin != nullptr ? frame.origin : frame.unit;
        const std::string origin_why = frame.origin != nullptr ? frame.origin_why : why;
        std::set<size_t> conflicts = std::move(frame.conflicts);
        m_stack.pop_back();
        if (conflicts.empty() || m_tries >= m_budget) {
            give_up(origin, origin_why);
            return;
        }
        const size_t back = *conflicts.rbegin();
        conflicts.erase(back);
        m_stack.resize(back + 1);
        FRAME& to = m_stack.back();
        take_back(to.keep);
        to.conflicts.insert(conflicts.begin(), conflicts.end());
        // The first cell that sent the search back stays the one to leave unplaced: a later one may only
        // have failed for the moves made on its behalf.
        if (to.origin == nullptr) {
            to.origin = origin;
            to.origin_why = origin_why;
        }
    }
}

FPP_PLACER_RESULT FPP_PLACER::place() {
    FPP_PLACER_RESULT result;
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() != nullptr) ++result.fixed;
    }
    while (FPP_CELL* unit = most_constrained()) {
        FRAME& frame = m_stack.emplace_back();
        frame.unit = unit;
        frame.fixed = unit->location() != nullptr;
        frame.keep = m_placed.size();
        if (frame.fixed) {
            frame.candidates = {unit->location()};
        } else {
            frame.candidates = candidates(unit, m_device->get_locations(unit->type()), frame.misses);
        }
        advance();
    }
    result.placed = static_cast<int>(m_placed.size());
    result.tries = m_tries;
    result.first_unplaced = m_first_given_up;
    if (m_first_given_up != nullptr) result.first_why = m_why[m_first_given_up];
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
