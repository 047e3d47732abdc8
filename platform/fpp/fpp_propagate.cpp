#include "platform/fpp/fpp_propagate.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_propagate_testing.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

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
    for (FPP_CELL* cluster = cell->parent();
         cluster != nullptr && cluster->location() == nullptr && cluster->module() == cell->module();
         cluster = cluster->parent()) {
        FPP_LOCATION* above = chain.back().second->parent(cluster->type());
        if (above == nullptr) break;
        chain.emplace_back(cluster, above);
    }
    return {chain.rbegin(), chain.rend()};
}
// The one location the cell is bound to: its own location constraint, else the flow's constraint of its atom
// (a pad the user assigned to a pin).
FPP_LOCATION* bound_location(const FPP_CELL* cell, const FPP_DEVICE* device) {
    if (FPP_LOCATION* own = cell->region_constraint().location()) return own;
    const PFLOW_LOCATION_CONSTRAINTS* constraints =
        PFLOW_ENV::get() != nullptr ? PFLOW_ENV::get()->location_constraints() : nullptr;
    if (device == nullptr || constraints == nullptr || cell->module() == nullptr ||
        cell->region_constraint().constrained())
        return nullptr;
    const PFLOW_REGION_CONSTRAINT* region =
        constraints->get_region_constraint(cell->module()->get_atom_from_fpp_cell(cell));
    return region != nullptr && region->is_location()
               ? device->get_location_by_payload(static_cast<FPP_PAYLOAD>(region->location_gid()))
               : nullptr;
}

}  // namespace

// The stand-in keeps no candidate sets: the only narrowing it makes is that of the cells a location
// constraint (the cell's own or the flow's on its atom) binds to one location, which it places there with
// the clusters they stand in. Its answer is the scripted one.
bool fpp_propagate_constraints(FPP_DESIGN* design, FPP_DEVICE* device, bool /*force*/) {
    ++g_calls;
    if (design == nullptr) return g_answer;
    const std::vector<FPP_CELL*> cells = design->cells();
    for (FPP_CELL* cell : cells) {
        if (cell->location() != nullptr) continue;
        FPP_LOCATION* bound = bound_location(cell, device);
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
