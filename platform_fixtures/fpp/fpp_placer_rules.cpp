#include "platform_fixtures/fpp/fpp_placer_rules.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <optional>

namespace {

bool below(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    if (location == ancestor) return true;
    for (const FPP_LOCATION* parent : location->parents()) {
        if (below(parent, ancestor)) return true;
    }
    return false;
}

}  // namespace

const FPP_CELL* FPP_PLACER_RULES::member_outside(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    for (const FPP_CELL* child : cell->children()) {
        if (child->location() != nullptr && !below(child->location(), location)) return child;
        if (const FPP_CELL* deeper = member_outside(child, location)) return deeper;
    }
    return nullptr;
}

FPP_PLACER_RULES::FPP_PLACER_RULES(FPP_DEVICE* device) : m_device(device) {}

const std::string& FPP_PLACER_RULES::reserved_for(const FPP_LOCATION* location) const {
    static const std::string none;
    const auto found = m_reserved.find(location);
    return found != m_reserved.end() ? found->second : none;
}

const FPP_PLACER_REGION* FPP_PLACER_RULES::region_of(const FPP_CELL* cell) const {
    for (; cell != nullptr; cell = cell->parent()) {
        auto it = m_regions.find(cell);
        if (it != m_regions.end()) return &it->second;
    }
    return nullptr;
}

const std::vector<FPP_RESOURCE*>& FPP_PLACER_RULES::resources_over(const FPP_LOCATION* location) const {
    auto [entry, fresh] = m_resources.try_emplace(location);
    if (fresh) {
        for (const FPP_LOCATION* holder : location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE))
            for (FPP_RESOURCE* resource : holder->resources()) entry->second.push_back(resource);
    }
    return entry->second;
}

const FPP_REQUIREMENT* FPP_PLACER_RULES::unmet_requirement(const FPP_CELL* cell, const FPP_LOCATION* location,
                                                           bool& shared) const {
    static const FPP_SYMBOL merge_group = FPP_SYMBOL::use("MERGE_GROUP");
    if (cell->get_requirements().empty()) return nullptr;
    const std::vector<FPP_RESOURCE*>& resources = resources_over(location);
    for (const FPP_REQUIREMENT& requirement : cell->get_requirements()) {
        // Merge-group requirements say which cells the merge pass may fold together after
        // placement; they ask nothing of the location a cell takes.
        if (requirement.name() == merge_group) continue;
        const bool met = std::any_of(resources.begin(), resources.end(),
                                     [&](const FPP_RESOURCE* resource) { return resource->can_meet(requirement); });
        if (met) continue;
        shared = std::any_of(resources.begin(), resources.end(), [&](const FPP_RESOURCE* resource) {
            return resource->name() == requirement.name() && resource->is_multivalue();
        });
        return &requirement;
    }
    return nullptr;
}

FPP_PLACER_CHECK FPP_PLACER_RULES::check(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    if (!location->has_type(cell->type())) return {FPP_PLACER_FAULT::WRONG_TYPE};
    const FPP_PLACER_REGION* region = region_of(cell);
    if (region != nullptr && !region->contains(location->x(), location->y())) return {FPP_PLACER_FAULT::OUTSIDE_REGION};
    // The region a module set on the cell (or its nearest constrained ancestor) binds it as well.
    if (const FPP_REGION_CONSTRAINT* constraint = fpp_effective_region(cell);
        constraint && !constraint->allows(location))
        return {FPP_PLACER_FAULT::OUTSIDE_CONSTRAINT};
    if (const FPP_CELL* member = member_outside(cell, location)) return {FPP_PLACER_FAULT::MEMBER_OUTSIDE, member};
    bool shared = false;
    if (const FPP_REQUIREMENT* requirement = unmet_requirement(cell, location, shared))
        return {FPP_PLACER_FAULT::REQUIREMENT, nullptr, requirement, shared};
    // Held last: what the location lacks for the cell itself stays lacking when the location is free.
    if (m_reserved.count(location) != 0) return {FPP_PLACER_FAULT::RESERVED};
    for (const FPP_CELL* other : location->get_cells()) {
        if (other != cell) return {FPP_PLACER_FAULT::TAKEN, other};
    }
    return {};
}

bool FPP_PLACER_RULES::routes(const FPP_LINK* link) {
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

std::vector<const FPP_CELL*> FPP_PLACER_RULES::unroutable(const FPP_CELL* cell) {
    // A placement the router cannot complete is no placement. A link whose source port has a node is
    // routed over the placer's model; one whose source port has none goes over a wire of the die itself,
    // which the die answers for (where it can tell).
    std::vector<const FPP_CELL*> blocked;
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
        if (!routed) blocked.push_back(other);
    }
    return blocked;
}

bool FPP_PLACER_RULES::over_die_wire(const FPP_LINK* link) const {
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

const FPP_CELL* FPP_PLACER_RULES::wired_driver(const FPP_CELL* cell, const std::set<const FPP_CELL*>& skip) const {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* driver = link->src();
        if (link->dst() == cell && driver != nullptr && driver != cell && driver->parent() == nullptr &&
            driver->location() == nullptr && skip.count(driver) == 0 && over_die_wire(link))
            return driver;
    }
    return nullptr;
}

std::vector<const FPP_CELL*> FPP_PLACER_RULES::wired_group(const FPP_CELL* cell) const {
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

std::vector<FPP_LOCATION*> FPP_PLACER_RULES::wire_ends(const FPP_LINK* wire) const {
    std::vector<FPP_LOCATION*> ends;
    const FPP_SYMBOL type = wire->dst()->type();
    for (DEV_GLOBAL_ID gid : m_die.driven_blocks(wire->src()->location(), wire->src_port())) {
        FPP_LOCATION* location = m_device->get_location_by_payload(static_cast<FPP_PAYLOAD>(gid));
        if (location != nullptr && location->has_type(type)) ends.push_back(location);
    }
    return ends;
}

FPP_PLACER_STEP FPP_PLACER_RULES::next_step(const std::vector<FPP_CELL*>& placed,
                                            const std::set<const FPP_CELL*>& skip) const {
    std::vector<const FPP_CELL*> scan(placed.begin(), placed.end());
    for (size_t i = 0; i < scan.size(); ++i) {
        const FPP_CELL* cell = scan[i];
        for (FPP_CELL* child : cell->children()) {
            if (child->location() == nullptr) return {child, cell, nullptr};
            // A member placed already: its own members go below it.
            if (std::find(scan.begin(), scan.end(), child) == scan.end()) scan.push_back(child);
        }
        for (const FPP_LINK* link : cell->links()) {
            FPP_CELL* load = link->dst();
            if (link->src() != cell || load == nullptr || load == cell || load->parent() != nullptr ||
                load->location() != nullptr || skip.count(load) != 0 || !over_die_wire(link))
                continue;
            // No block of the load's type on the wire: the load is placed on its own.
            if (!wire_ends(link).empty()) return {load, nullptr, link};
        }
    }
    return {};
}

std::vector<FPP_LOCATION*> FPP_PLACER_RULES::homes(const FPP_PLACER_STEP& step) const {
    if (step.parent != nullptr) return step.parent->location()->get_descendants(step.cell->type());
    if (step.wire != nullptr) return wire_ends(step.wire);
    return m_device->get_locations(step.cell->type());
}
