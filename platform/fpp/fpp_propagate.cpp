#include "platform/fpp/fpp_propagate.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_propagate_testing.h"
#include "platform/fpp/fpp_region_constraint.h"

#include <utility>
#include <vector>

namespace {
bool g_answer = true;
int g_calls = 0;

// A cell bound to one location leaves its unplaced clusters one candidate each: the location above the bound
// one that has the cluster's type. The chain runs from the outermost such cluster down to the bound cell; a
// cluster without such a location, and those it stands in, are left to the placement.
std::vector<std::pair<FPP_CELL*, FPP_LOCATION*>> bound_chain(FPP_CELL* cell, FPP_LOCATION* location) {
    std::vector<std::pair<FPP_CELL*, FPP_LOCATION*>> chain{{cell, location}};
    for (FPP_CELL* cluster = cell->parent(); cluster != nullptr && cluster->location() == nullptr;
         cluster = cluster->parent()) {
        FPP_LOCATION* above = chain.back().second->parent(cluster->type());
        if (above == nullptr) break;
        chain.emplace_back(cluster, above);
    }
    return {chain.rbegin(), chain.rend()};
}
}  // namespace

// The stand-in keeps no candidate sets: the only narrowing it makes is that of the cells a location
// constraint binds to one location, which it places there with the clusters they stand in. Its answer
// is the scripted one.
bool fpp_propagate_constraints(FPP_DESIGN* design, FPP_DEVICE* /*device*/, bool /*force*/) {
    ++g_calls;
    if (design == nullptr) return g_answer;
    const std::vector<FPP_CELL*> cells = design->cells();
    for (FPP_CELL* cell : cells) {
        FPP_LOCATION* bound = cell->region_constraint().location();
        if (cell->location() != nullptr || bound == nullptr) continue;
        for (const auto& [member, location] : bound_chain(cell, bound))
            if (member->location() == nullptr && !fpp_place_simple(member, location, nullptr)) break;
    }
    return g_answer;
}

void fpp_propagate_set_answer(bool holds) { g_answer = holds; }
int fpp_propagate_call_count() { return g_calls; }
void fpp_propagate_reset() {
    g_answer = true;
    g_calls = 0;
}
