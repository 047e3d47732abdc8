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
#include <optional>

namespace {

void take_back(std::vector<FPP_CELL*>& placed, size_t keep) {
    while (placed.size() > keep) {
        placed.back()->unplace();
        placed.pop_back();
    }
}

// The first placed cell that a link of the cell has no route to; null when every link has one. A
// placement the router cannot complete is no placement. A link whose source port has a node is routed
// over the placer's model; one whose source port has none goes over a wire of the die itself, which
// the die answers for (where it can tell).
const FPP_CELL* unroutable_neighbour(const FPP_CELL* cell, const FPP_DIE_WIRING& die) {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* other = link->src() == cell ? link->dst() : link->src();
        if (other == cell || other == nullptr || other->location() == nullptr) continue;
        if (link->src()->location()->rr_node(link->src_port()) == nullptr) {
            const std::optional<bool> wired = die.wires(link);
            if (wired.has_value() && !*wired) return other;
            continue;
        }
        if (fpp_get_route(link).empty()) return other;
    }
    return nullptr;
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

// A member of the cell's cluster, placed before the placer ran, that does not stand below the location;
// null when there is none.
const FPP_CELL* fixed_member_outside(const FPP_CELL* cell, const FPP_LOCATION* location) {
    for (const FPP_CELL* child : cell->children()) {
        if (child->location() != nullptr && !below(child->location(), location)) return child;
        if (const FPP_CELL* deeper = fixed_member_outside(child, location)) return deeper;
    }
    return nullptr;
}

}  // namespace

FPP_PLACER::FPP_PLACER(FPP_DEVICE* device, FPP_DESIGN* design, FPP_PLACER_CALLBACKS callbacks)
    : m_device(device), m_design(design), m_callbacks(std::move(callbacks)) {
    FPP_CHECK(device != nullptr);
    FPP_CHECK(design != nullptr);
}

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

std::string FPP_PLACER::illegal_because(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    if (!location->has_type(cell->type())) return location->name() + " is no " + cell->type().cname() + " location";
    for (const FPP_CELL* other : location->get_cells()) {
        if (other != cell) return location->name() + " holds cell " + other->name();
    }
    if (const FPP_PLACER_REGION* region = region_of(cell)) {
        if (!region->contains(location->x(), location->y())) return location->name() + " lies outside its region";
    }
    // The region a module set on the cell (or its nearest constrained ancestor) binds it as well.
    if (const FPP_REGION_CONSTRAINT* constraint = fpp_effective_region(cell)) {
        if (!constraint->allows(location))
            return location->name() + " lies outside its region constraint " + constraint->box().describe();
    }
    if (const FPP_CELL* member = fixed_member_outside(cell, location))
        return location->name() + " does not hold its member " + member->name() + ", fixed at " +
               member->location()->name();
    if (const FPP_REQUIREMENT* requirement = unmet_requirement(cell, location)) {
        const char* value = requirement->value().is_null() ? nullptr : requirement->value().cname();
        return location->name() + " does not offer its requirement " + requirement->name().cname() +
               (value != nullptr ? std::string("=") + value : std::string());
    }
    return "";
}

bool FPP_PLACER::is_legal(FPP_CELL* cell, FPP_LOCATION* location) const {
    if (cell == nullptr || location == nullptr) return false;
    return illegal_because(cell, location).empty();
}

std::vector<FPP_LOCATION*> FPP_PLACER::candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& locations,
                                                  const std::string& where) {
    std::vector<FPP_LOCATION*> legal;
    std::string why = std::string("no ") + cell->type().cname() + " location " + where;
    bool none_holds_the_members = !locations.empty();
    for (FPP_LOCATION* location : locations) {
        // Only the locations that hold the members placed already are candidates at all.
        if (const FPP_CELL* member = fixed_member_outside(cell, location)) {
            if (none_holds_the_members)
                why = std::string("no ") + cell->type().cname() + " location " + where + " holds its member " +
                      member->name() + ", fixed at " + member->location()->name();
            continue;
        }
        none_holds_the_members = false;
        const std::string illegal = illegal_because(cell, location);
        if (illegal.empty())
            legal.push_back(location);
        else
            why = "its last candidate " + illegal;
    }
    if (m_callbacks.sort_locations) m_callbacks.sort_locations(cell, legal);
    if (m_callbacks.can_likely_place) {
        std::erase_if(legal, [&](FPP_LOCATION* location) {
            if (m_callbacks.can_likely_place(cell, location)) return false;
            why = "the module refused its last candidate " + location->name();
            return true;
        });
    }
    if (legal.empty()) m_why[cell] = why;
    return legal;
}

bool FPP_PLACER::place_children(FPP_CELL* cell, std::vector<FPP_CELL*>& placed, std::string& why) {
    FPP_LOCATION* home = cell->location();
    const std::vector<FPP_CELL*>& children = cell->children();
    for (size_t i = 0; i < children.size(); ++i) {
        FPP_CELL* child = children[i];
        if (child->location() != nullptr) {
            // A fixed child must sit inside its parent's location.
            if (!below(child->location(), home)) {
                why = "its member " + child->name() + " stands fixed at " + child->location()->name() + ", outside it";
            } else if (std::string inner; !place_children(child, placed, inner)) {
                why = "its member " + child->name() + " could not hold its own: " + inner;
            } else {
                continue;
            }
        } else {
            bool done = false;
            for (FPP_LOCATION* location :
                 candidates(child, home->get_descendants(child->type()), "below " + home->name())) {
                if (place_tree(child, location, placed)) {
                    done = true;
                    break;
                }
            }
            if (done) continue;
            why = "its member " + child->name() + " found no location: " + m_why[child];
        }
        for (size_t j = i + 1; j < children.size(); ++j)
            m_why[children[j]] = "not tried: cell " + child->name() + " of its cluster found no location first";
        return false;
    }
    return true;
}

bool FPP_PLACER::place_wired(FPP_CELL* cell, std::vector<FPP_CELL*>& placed, std::string& why) {
    for (const FPP_LINK* link : cell->links()) {
        FPP_CELL* load = link->dst();
        if (link->src() != cell || load == nullptr || load == cell || load->location() != nullptr ||
            load->parent() != nullptr || cell->location()->rr_node(link->src_port()) != nullptr)
            continue;
        std::vector<FPP_LOCATION*> wired;
        for (DEV_GLOBAL_ID gid : m_die.driven_blocks(cell->location(), link->src_port())) {
            FPP_LOCATION* location = m_device->get_location_by_payload(static_cast<FPP_PAYLOAD>(gid));
            if (location != nullptr && location->has_type(load->type())) wired.push_back(location);
        }
        // No block of the load's type on the wire: the load's own placement tells why.
        if (wired.empty()) continue;
        bool done = false;
        for (FPP_LOCATION* location : candidates(load, wired, "wired to " + cell->location()->name())) {
            if (place_tree(load, location, placed)) {
                done = true;
                break;
            }
        }
        if (done) continue;
        why = "its wired cell " + load->name() + " found no location: " + m_why[load];
        return false;
    }
    return true;
}

bool FPP_PLACER::place_tree(FPP_CELL* cell, FPP_LOCATION* location, std::vector<FPP_CELL*>& placed) {
    const size_t keep = placed.size();
    cell->place(location);
    placed.push_back(cell);
    if (const FPP_CELL* unroutable = unroutable_neighbour(cell, m_die)) {
        m_why[cell] =
            "its last candidate " + location->name() + " has no route for its link with cell " + unroutable->name();
    } else if (std::string why; !place_children(cell, placed, why) || !place_wired(cell, placed, why)) {
        m_why[cell] = "on its last candidate " + location->name() + ", " + why;
    } else {
        return true;
    }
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
            if (std::string why; !place_children(cell, placed, why)) take_back(placed, keep);
            continue;
        }
        for (FPP_LOCATION* location : candidates(cell, m_device->get_locations(cell->type()), "in the device")) {
            if (place_tree(cell, location, placed)) break;
        }
    }
    result.placed = static_cast<int>(placed.size());
    for (FPP_CELL* cell : m_design->cells()) {
        if (cell->location() != nullptr) continue;
        result.unplaced.push_back(cell);
        // A member of a cluster that found no location was never at fault itself.
        const FPP_CELL* cluster = nullptr;
        for (const FPP_CELL* up = cell->parent(); up != nullptr; up = up->parent())
            if (up->location() == nullptr) cluster = up;
        const auto own = m_why.find(cell);
        result.why_unplaced[cell] = cluster != nullptr   ? "its cluster " + cluster->name() + " found no location"
                                    : own != m_why.end() ? own->second
                                                         : "no candidate was tried";
    }
    return result;
}
