#include "platform_fixtures/fpp/fpp_placer.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_route.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>

namespace {

void take_back(std::vector<FPP_CELL*>& placed, size_t keep) {
    while (placed.size() > keep) {
        placed.back()->unplace();
        placed.pop_back();
    }
}

// Whether every link between the cell and a placed cell whose source port has a node has a route: a
// placement the router cannot complete is no placement.
bool routable(const FPP_CELL* cell) {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* other = link->src() == cell ? link->dst() : link->src();
        if (other == cell || other == nullptr || other->location() == nullptr) continue;
        if (link->src()->location()->rr_node(link->src_port()) == nullptr) continue;
        if (fpp_get_route(link).empty()) return false;
    }
    return true;
}

bool has_fixed_descendant(const FPP_CELL* cell) {
    for (const FPP_CELL* child : cell->children())
        if (child->location() != nullptr || has_fixed_descendant(child)) return true;
    return false;
}

bool below(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    if (location == ancestor) return true;
    for (const FPP_LOCATION* parent : location->parents()) {
        if (below(parent, ancestor)) return true;
    }
    return false;
}

}  // namespace

FPP_PLACER::FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks)
    : m_device(device), m_design(design), m_callbacks(std::move(callbacks)) {
    FPP_CHECK(device != nullptr);
    FPP_CHECK(design != nullptr);
}

void FPP_PLACER::set_region(FPP_CELL* cell, const FPP_PLACER_REGION& region) { m_regions[cell] = region; }

const FPP_PLACER_REGION* FPP_PLACER::region_of(const FPP_CELL* cell) const {
    for (; cell != nullptr; cell = cell->parent()) {
        auto it = m_regions.find(cell);
        if (it != m_regions.end()) return &it->second;
    }
    return nullptr;
}

bool FPP_PLACER::meets_requirements(const FPP_CELL* cell, const FPP_LOCATION* location) const {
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
        if (!met) return false;
    }
    return true;
}

bool FPP_PLACER::is_legal(FPP_CELL* cell, FPP_LOCATION* location) const {
    if (cell == nullptr || location == nullptr) return false;
    if (!location->has_type(cell->type())) return false;
    for (const FPP_CELL* other : location->get_cells()) {
        if (other != cell) return false;
    }
    if (const FPP_PLACER_REGION* region = region_of(cell)) {
        if (!region->contains(location->x(), location->y())) return false;
    }
    // The region a module set on the cell (or its nearest constrained ancestor) binds it as well.
    if (const FPP_REGION_CONSTRAINT* constraint = fpp_effective_region(cell)) {
        if (!constraint->allows(location)) return false;
    }
    return meets_requirements(cell, location);
}

std::vector<FPP_LOCATION*> FPP_PLACER::candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& locations) {
    std::vector<FPP_LOCATION*> legal;
    for (FPP_LOCATION* location : locations) {
        if (is_legal(cell, location)) legal.push_back(location);
    }
    if (m_callbacks.sort_locations) m_callbacks.sort_locations(cell, legal);
    if (m_callbacks.can_likely_place) {
        std::erase_if(legal, [&](FPP_LOCATION* location) { return !m_callbacks.can_likely_place(cell, location); });
    }
    return legal;
}

bool FPP_PLACER::place_children(FPP_CELL* cell, std::vector<FPP_CELL*>& placed) {
    FPP_LOCATION* home = cell->location();
    for (FPP_CELL* child : cell->children()) {
        if (child->location() != nullptr) {
            // A fixed child must sit inside its parent's location.
            if (!below(child->location(), home)) return false;
            if (!place_children(child, placed)) return false;
            continue;
        }
        bool done = false;
        for (FPP_LOCATION* location : candidates(child, home->get_descendants(child->type()))) {
            if (place_tree(child, location, placed)) {
                done = true;
                break;
            }
        }
        if (!done) return false;
    }
    return true;
}

bool FPP_PLACER::place_tree(FPP_CELL* cell, FPP_LOCATION* location, std::vector<FPP_CELL*>& placed) {
    const size_t keep = placed.size();
    cell->place(location);
    placed.push_back(cell);
    if (routable(cell) && place_children(cell, placed)) return true;
    take_back(placed, keep);
    return false;
}

FPP_PLACER_RESULT FPP_PLACER::place() {
    FPP_PLACER_RESULT result;
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() != nullptr) ++result.fixed;
    }
    std::vector<FPP_CELL*> placed;
    // Clusters the module placed already (its floorplan), then clusters around fixed cells: their members
    // go first, and the cells linked to them then go where the links can be routed.
    std::vector<FPP_CELL*> order;
    for (FPP_CELL* cell : m_design->cells())
        if (cell->parent() == nullptr && cell->location() != nullptr && !cell->children().empty())
            order.push_back(cell);
    for (FPP_CELL* cell : m_design->cells())
        if (cell->parent() == nullptr && cell->location() == nullptr && has_fixed_descendant(cell))
            order.push_back(cell);
    for (FPP_CELL* cell : m_design->cells())
        if (cell->parent() == nullptr && std::find(order.begin(), order.end(), cell) == order.end())
            order.push_back(cell);
    for (FPP_CELL* cell : order) {
        if (cell->location() != nullptr) {
            // A fixed cluster: only its unplaced members are left to place.
            const size_t keep = placed.size();
            if (!place_children(cell, placed)) take_back(placed, keep);
            continue;
        }
        for (FPP_LOCATION* location : candidates(cell, m_device->get_locations(cell->type()))) {
            if (place_tree(cell, location, placed)) break;
        }
    }
    result.placed = static_cast<int>(placed.size());
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() == nullptr) result.unplaced.push_back(cell);
    }
    return result;
}
