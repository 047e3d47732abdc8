/*
 * Decides whether a cell can go on a location and places it there. The single try and the listing
 * of candidates apply the same tests: type, region, requirements, occupancy and room for the
 * cell's members below the location. The member test is a backtracking search that only reads the
 * placement, so a refusal leaves nothing to undo. A scripted answer and a call counter, shared by
 * the whole process, belong to the single try; the listing consults neither.
 */
#include "platform/fpp/fpp_place.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place_testing.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"

#include <algorithm>

namespace {
int g_answer = -1;
int g_calls = 0;

// Climbs through every parent, since a location may have several, and counts a location as below
// itself. The recursion ends at locations without parents, so the hierarchy must have no cycles.
bool below(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    if (location == ancestor) return true;
    return std::any_of(location->parents().begin(), location->parents().end(),
                       [ancestor](const FPP_LOCATION* parent) { return below(parent, ancestor); });
}

using PENDING = std::vector<std::pair<const FPP_CELL*, const FPP_LOCATION*>>;

// Whether each pending member finds a location below its parent's: the one it stands on, or a free one of its
// type that meets its requirements and that no other pending member takes, with room for its own members.
bool members_fit(PENDING pending, std::vector<const FPP_LOCATION*>& used) {
    if (pending.empty()) return true;
    // Named variables, not a structured binding: the lambda below captures them, which clang 14 refuses.
    const FPP_CELL* const member = pending.back().first;
    const FPP_LOCATION* const under = pending.back().second;
    pending.pop_back();
    // Works on a copy of the list, so a candidate that fails leaves this call's list as it was for
    // the next one.
    const auto with_children = [&](const FPP_LOCATION* at) {
        PENDING next = pending;
        for (const FPP_CELL* child : member->children()) next.emplace_back(child, at);
        return next;
    };
    // A placed member is not moved: only its position under the parent is tested, and its own
    // members are then sought below it.
    if (member->location() != nullptr)
        return below(member->location(), under) && members_fit(with_children(member->location()), used);
    for (const FPP_LOCATION* location : under->get_descendants(member->type())) {
        if (!location->get_cells().empty() || std::find(used.begin(), used.end(), location) != used.end() ||
            !member->region_constraint().allows(location) || !fpp_meets_requirements(member, location))
            continue;
        // Reserves the location for the rest of the search and gives it back on failure. Say B,
        // tried first, takes L1, but A accepts only L1: the inner call fails, L1 is released, B
        // takes L2 and A then gets L1.
        used.push_back(location);
        if (members_fit(with_children(location), used)) return true;
        used.pop_back();
    }
    return false;
}

// A location takes a cluster only when its members fit below it.
bool cluster_fits(const FPP_CELL* cell, const FPP_LOCATION* location) {
    PENDING pending;
    for (const FPP_CELL* child : cell->children()) pending.emplace_back(child, location);
    std::vector<const FPP_LOCATION*> used;
    return members_fit(std::move(pending), used);
}

}  // namespace

bool fpp_place_simple(FPP_CELL* cell, FPP_LOCATION* location, FPP_PLACE_FAILURE_LOG* /*log*/) {
    ++g_calls;
    if (cell == nullptr || location == nullptr || g_answer == 0) return false;
    // An answer of 1 skips all these tests, occupancy included; null arguments are refused
    // whatever the answer.
    if (g_answer < 0) {
        const FPP_REGION_CONSTRAINT* region = fpp_effective_region(cell);
        if (!location->has_type(cell->type()) || (region != nullptr && !region->allows(location)) ||
            !fpp_meets_requirements(cell, location) || !cluster_fits(cell, location))
            return false;
        for (const FPP_CELL* other : location->get_cells())
            if (other != cell) return false;
    }
    cell->place(location);
    return true;
}

void fpp_place_simple_set_answer(int answer) { g_answer = answer; }
int fpp_place_simple_call_count() { return g_calls; }
void fpp_place_simple_reset() {
    g_answer = -1;
    g_calls = 0;
}

bool fpp_meets_requirements(const FPP_CELL* cell, const FPP_LOCATION* location) {
    static const FPP_SYMBOL merge_group = FPP_SYMBOL::use("MERGE_GROUP");
    if (cell->get_requirements().empty()) return true;
    const std::vector<FPP_LOCATION*> holders = location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE);
    for (const FPP_REQUIREMENT& requirement : cell->get_requirements()) {
        if (requirement.name() == merge_group) continue;
        // One resource must cover the whole count: two simple ones of 2 do not meet a requirement
        // of 4. Nothing is claimed here, so each requirement is tested against the same counts.
        const bool met = std::any_of(holders.begin(), holders.end(), [&](const FPP_LOCATION* holder) {
            const std::vector<FPP_RESOURCE*> resources = holder->resources();
            return std::any_of(resources.begin(), resources.end(),
                               [&](const FPP_RESOURCE* resource) { return resource->can_meet(requirement); });
        });
        if (!met) return false;
    }
    return true;
}

const FPP_REGION_CONSTRAINT* fpp_effective_region(const FPP_CELL* cell) {
    // The nearest constrained cell wins outright; regions further up are not intersected with it.
    for (; cell != nullptr; cell = cell->parent())
        if (cell->region_constraint().constrained()) return &cell->region_constraint();
    return nullptr;
}

int fpp_get_legal_locations(FPP_DEVICE* device, FPP_CELL* cell, std::vector<FPP_LOCATION*>& results, bool /*flag*/,
                            int /*limit_a*/, int /*limit_b*/, bool /*flag2*/) {
    if (device == nullptr || cell == nullptr) return 0;
    const FPP_REGION_CONSTRAINT* region = fpp_effective_region(cell);
    int added = 0;
    for (FPP_LOCATION* location : device->get_locations(cell->type())) {
        bool taken = false;
        // The cell's own presence does not count, so its present location can stay a candidate.
        for (const FPP_CELL* other : location->get_cells())
            if (other != cell) taken = true;
        if (taken || (region != nullptr && !region->allows(location)) || !fpp_meets_requirements(cell, location) ||
            !cluster_fits(cell, location))
            continue;
        results.push_back(location);
        ++added;
    }
    return added;
}
