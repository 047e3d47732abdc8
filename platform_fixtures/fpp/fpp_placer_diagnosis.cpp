/*
 * Explains in words why a unit could not be placed, by trying its cells on the model again and
 * collecting the reasons their locations failed. An unplaced unit goes to explain_step, which
 * tests the locations of one cell; explain_location stands the cell on a legal one, and
 * explain_rest puts down the cells that must follow it. When one of those finds no location,
 * explain_step runs for it in turn, and its answer becomes one clause. The calls share `placed`,
 * the cells put down so far, and each takes back what it added.
 */
#include "platform_fixtures/fpp/fpp_placer_diagnosis.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "platform_fixtures/fpp/fpp_placer_rules.h"

#include <algorithm>
#include <optional>

namespace {

// How near a clause comes to the cause, nearest first: a location the cell stood on, one the module
// refused, one illegal for the cell itself, one another cell holds.
constexpr int RANK_TRIED = 0;
constexpr int RANK_REFUSED = 1;
constexpr int RANK_ILLEGAL = 2;
constexpr int RANK_TAKEN = 3;

}  // namespace

// Why one location failed a cell: a clause said of the location ("" when it did not fail), what to change
// when it is the clause that stops the cell, and how near the clause comes to the cause.
struct FPP_PLACER_DIAGNOSIS::MISS {
    std::string clause;
    std::string hint;
    int rank = RANK_TRIED;
    // Set for a taken location: naming the holder in the clause itself would split the count,
    // since MISSES groups locations by that text.
    std::string first;  // the clause said of the first location it stops, when it names more
    bool empty() const { return clause.empty(); }
};

// Why every location failed a cell, clause by clause, each with the number of locations it stopped.
struct FPP_PLACER_DIAGNOSIS::MISSES {
    struct CLAUSE {
        MISS miss;
        int count = 0;
    };
    std::vector<CLAUSE> clauses;
    int locations = 0;
    std::string first_location;
    std::string nowhere;  // said when there was no location at all

    // Groups by the text of the clause: the first location supplies hint, rank and `first`, later
    // ones raise the count. Two locations held by cells A and B both say "taken by another cell"
    // and make one entry with count 2.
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
    // member of a cluster) or "of its 4 locations, 2: <clause>; 2: <clause>".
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
            // Three clauses at most are spelled out, so the counts said may add up to less than
            // the total: five locations with five different clauses give three counts of 1, then
            // "; ...".
            if (i == 3) return text + "; ...";
            text += (i > 0 ? "; " : "") + std::to_string(sorted[i].count) + ": " + clause(sorted[i]);
        }
        return text;
    }
    // Taken from the clause said() puts first, so the advice fits the reason that opens the
    // message. Between a taken location (3) and one without a route (0), it speaks of the route.
    std::string hint() const { return clauses.empty() ? std::string() : ordered().front().miss.hint; }
};

// Rules, callbacks and the given-up set are held by reference: they must outlive this object, and
// cells added to the set later count in the next answer.
FPP_PLACER_DIAGNOSIS::FPP_PLACER_DIAGNOSIS(FPP_PLACER_RULES& rules, const FPP_PLACER_CALLBACKS& callbacks,
                                           std::function<bool(const FPP_CELL*)> placed_by_placer,
                                           const std::set<const FPP_CELL*>& given_up)
    : m_rules(rules), m_callbacks(callbacks), m_placed_by_placer(std::move(placed_by_placer)), m_given_up(given_up) {}

std::string FPP_PLACER_DIAGNOSIS::named(const FPP_CELL* cell) const {
    const std::string how = m_callbacks.describe ? m_callbacks.describe(cell) : std::string();
    return "cell " + cell->name() + " at " + cell->location()->name() + (how.empty() ? "" : " (" + how + ")");
}

FPP_PLACER_DIAGNOSIS::MISS FPP_PLACER_DIAGNOSIS::refused() const {
    return {"the module refused it", "the module's message above says why", RANK_REFUSED, ""};
}

// Repeats the check explain_step made and puts its first fault into words; a legal location gives
// an empty MISS.
FPP_PLACER_DIAGNOSIS::MISS FPP_PLACER_DIAGNOSIS::clause_of(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    const FPP_PLACER_CHECK check = m_rules.check(cell, location);
    const std::string type = cell->type().cname();
    const std::string no_free = "the part has no other free " + type + " location: a larger part has more";
    switch (check.fault) {
    case FPP_PLACER_FAULT::NONE:
        return {};
    case FPP_PLACER_FAULT::WRONG_TYPE:
        return {"it is no " + type + " location", "", RANK_ILLEGAL, ""};
    case FPP_PLACER_FAULT::OUTSIDE_REGION:
        return {"it lies outside its region", "its region holds no other " + type + " location", RANK_ILLEGAL, ""};
    case FPP_PLACER_FAULT::OUTSIDE_CONSTRAINT: {
        // The fault is reported only when a constraint was found for the cell, so the pointer can
        // be followed here.
        const std::string box = fpp_effective_region(cell)->box().describe();
        return {"it lies outside its region constraint " + box,
                "its region constraint " + box + " holds no other " + type + " location", RANK_ILLEGAL, ""};
    }
    case FPP_PLACER_FAULT::MEMBER_OUTSIDE:
        return {"it does not hold its member " + check.other->name() + ", fixed at " + check.other->location()->name(),
                "where its members stand decides where it goes", RANK_ILLEGAL, ""};
    case FPP_PLACER_FAULT::REQUIREMENT: {
        // The module's own words come first; an empty clause from it falls through to the general
        // wording below.
        if (m_callbacks.explain_requirement) {
            const FPP_PLACER_WORDS words = m_callbacks.explain_requirement(cell, location, *check.requirement);
            if (!words.clause.empty()) return {words.clause, words.hint, RANK_ILLEGAL, ""};
        }
        const FPP_REQUIREMENT& requirement = *check.requirement;
        const char* value = requirement.value().is_null() ? nullptr : requirement.value().cname();
        const std::string wanted = requirement.name().cname() + (value != nullptr ? std::string("=") + value : "");
        return {"it does not offer its requirement " + wanted, "no other " + type + " location offers " + wanted,
                RANK_ILLEGAL, ""};
    }
    case FPP_PLACER_FAULT::RESERVED:
        return {"it is held for " + m_rules.reserved_for(location), no_free, RANK_TAKEN, ""};
    case FPP_PLACER_FAULT::TAKEN:
        return {"taken by another cell", no_free, RANK_TAKEN, "taken by cell " + check.other->name()};
    }
    return {};
}

// Locations that miss a fixed member are dropped uncounted, illegal ones get their clause at once,
// and legal ones are tried afterwards. With 10 locations of the type, 9 of them away from the
// fixed member and one taken, why() speaks of the "only location".
FPP_PLACER_DIAGNOSIS::MISSES FPP_PLACER_DIAGNOSIS::explain_step(const FPP_PLACER_STEP& step,
                                                                std::vector<FPP_CELL*>& placed) {
    FPP_CELL* cell = step.cell;
    MISSES misses;
    std::vector<FPP_LOCATION*> legal;
    const FPP_CELL* outside = nullptr;
    for (FPP_LOCATION* location : m_rules.homes(step)) {
        // Only the locations that hold the members placed already are the cell's at all.
        const FPP_PLACER_CHECK check = m_rules.check(cell, location);
        if (check.fault == FPP_PLACER_FAULT::MEMBER_OUTSIDE) {
            outside = check.other;
        } else if (check.legal()) {
            legal.push_back(location);
        } else {
            misses.add(location, clause_of(cell, location));
        }
    }
    const std::string type = cell->type().cname();
    // Used only when no location was counted: either a fixed member ruled them out, and one such
    // member is named, or homes() gave none.
    misses.nowhere = outside != nullptr ? "no " + type + " location holds its member " + outside->name() +
                                              ", fixed at " + outside->location()->name()
                                        : "the part has no " + type + " location";
    if (m_callbacks.sort_locations) m_callbacks.sort_locations(cell, legal);
    for (FPP_LOCATION* location : legal) {
        // Looked for before the cell is put down, since it depends on the location and the cell's
        // loads, not on what else is placed.
        if (const std::optional<FPP_PLACER_SHORTFALL> shortfall = m_rules.shortfall(cell, location)) {
            misses.add(location, short_of(*shortfall));
            continue;
        }
        // When explain_rest asked because this cell found no location, the same refusals and
        // missing routes turn up again, so the nested call goes no deeper while the callbacks
        // answer alike.
        MISS miss = explain_location(cell, location, placed);
        // Every cell of the unit found a location here: only a search the budget cut short left it.
        if (miss.empty())
            miss = {"the search's budget was spent before it came to it",
                    "a smaller design, or more locations assigned", RANK_TRIED, ""};
        misses.add(location, miss);
    }
    return misses;
}

// Expects the cell unplaced and the location legal, and leaves the cell and `placed` as they were.
// An empty result means the cell and the rest of its unit fit here.
FPP_PLACER_DIAGNOSIS::MISS FPP_PLACER_DIAGNOSIS::explain_location(FPP_CELL* cell, FPP_LOCATION* location,
                                                                  std::vector<FPP_CELL*>& placed) {
    if (m_callbacks.can_likely_place && !m_callbacks.can_likely_place(cell, location)) return refused();
    // The cell must really stand there: unroutable() reads its location, and explain_rest finds
    // its members and wired loads through `placed`.
    cell->place(location);
    placed.push_back(cell);
    MISS miss;
    const std::vector<const FPP_CELL*> blocked = m_rules.unroutable(cell);
    if (!blocked.empty()) {
        // A cell fixed before the placer ran is named first: no other placement can help it.
        const auto fixed = std::find_if(blocked.begin(), blocked.end(),
                                        [this](const FPP_CELL* other) { return !m_placed_by_placer(other); });
        const FPP_CELL* blocker = fixed != blocked.end() ? *fixed : blocked.front();
        miss = {"its link with " + named(blocker) + " has no route",
                "to place it, change the location assignments so that one " + std::string(cell->type().cname()) +
                    " location reaches every cell it links",
                RANK_TRIED, ""};
    } else {
        miss = explain_rest(placed);
    }
    placed.pop_back();
    cell->unplace();
    return miss;
}

// An earlier choice is not revisited when a later cell finds no location, so the clause describes
// this one arrangement and does not prove that others fail.
FPP_PLACER_DIAGNOSIS::MISS FPP_PLACER_DIAGNOSIS::explain_rest(std::vector<FPP_CELL*>& placed) {
    const size_t keep = placed.size();
    MISS miss;
    // Asked again after each cell, because a newly placed one may bring members or wired loads of
    // its own; a step without a cell means the unit is complete.
    for (FPP_PLACER_STEP step = m_rules.next_step(placed, m_given_up); step.cell != nullptr;
         step = m_rules.next_step(placed, m_given_up)) {
        FPP_LOCATION* found = nullptr;
        std::vector<FPP_LOCATION*> legal;
        for (FPP_LOCATION* location : m_rules.homes(step))
            if (m_rules.check(step.cell, location).legal() && !m_rules.shortfall(step.cell, location))
                legal.push_back(location);
        if (m_callbacks.sort_locations) m_callbacks.sort_locations(step.cell, legal);
        for (FPP_LOCATION* location : legal) {
            if (m_callbacks.can_likely_place && !m_callbacks.can_likely_place(step.cell, location)) continue;
            step.cell->place(location);
            if (m_rules.unroutable(step.cell).empty()) {
                found = location;
                break;
            }
            step.cell->unplace();
        }
        if (found != nullptr) {
            placed.push_back(step.cell);
            continue;
        }
        const MISSES misses = explain_step(step, placed);
        const std::string kind = step.wire != nullptr ? "its wired cell " : "its member ";
        // The inner cell's whole explanation becomes one clause of the outer location, and its
        // hint is passed up: "its member A found no location: taken by cell B".
        miss = {kind + step.cell->name() + " found no location: " + misses.said(false), misses.hint(), RANK_TRIED, ""};
        break;
    }
    // Undone from the last to the first, so members and wired loads leave before the cells that
    // brought them; entries below `keep` belong to the caller.
    while (placed.size() > keep) {
        placed.back()->unplace();
        placed.pop_back();
    }
    return miss;
}

// With 1 location reached and 3 loads it says "reaches 1 T location, fewer than the 3 cells of
// that type it drives". It ranks as illegal, since freeing other locations would not raise the
// number reached.
FPP_PLACER_DIAGNOSIS::MISS FPP_PLACER_DIAGNOSIS::short_of(const FPP_PLACER_SHORTFALL& shortfall) {
    const std::string type = shortfall.type.cname();
    return {"its " + std::string(shortfall.port.cname()) + " reaches " + std::to_string(shortfall.reached) + " " +
                type + (shortfall.reached == 1 ? " location" : " locations") + ", fewer than the " +
                std::to_string(shortfall.loads) + " cells of that type it drives",
            "each cell it drives needs a location of its own that it reaches", RANK_ILLEGAL, ""};
}

std::string FPP_PLACER_DIAGNOSIS::unrouted(const FPP_LINK* link) const {
    return "the link from " + named(link->src()) + " to " + named(link->dst()) +
           " has no route; to route it, change the location assignments so that a wire of the part joins them";
}

// An unplaced unit starts at explain_step with its top cell. One that already stands somewhere
// keeps its location, and only the cells that follow it are tried.
std::string FPP_PLACER_DIAGNOSIS::why(FPP_CELL* unit, std::optional<long> spent_budget) {
    const std::string spent =
        spent_budget ? "the search ran out of its budget for it (" + std::to_string(*spent_budget) +
                           " locations looked at or tried), so a placement may exist that it did not reach (more "
                           "location assignments narrow the search); as the placement stands, "
                     : "";
    std::vector<FPP_CELL*> placed;
    if (unit->location() != nullptr) {
        // A cluster fixed before the placer ran has that one location: its members are the news.
        if (const FPP_CELL* member = m_rules.member_outside(unit, unit->location()))
            return "its member " + member->name() + " stands fixed at " + member->location()->name() +
                   ", outside it; where its members stand decides where it goes";
        // Entered as the caller's own cell, below the mark explain_rest keeps, so the unit is not
        // unplaced.
        placed.push_back(unit);
        const MISS miss = explain_rest(placed);
        return spent + miss.clause + (miss.hint.empty() ? "" : "; " + miss.hint);
    }
    const MISSES misses = explain_step({unit, nullptr, nullptr}, placed);
    const std::string hint = misses.hint();
    return spent + misses.said(true) + (hint.empty() ? "" : "; " + hint);
}
