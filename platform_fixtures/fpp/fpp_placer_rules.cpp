/*
 * Decides whether a cell may stand on a location, whether links between locations have routes, and
 * which cell of a unit comes next. next_step() picks a member or wired load of the cells placed so
 * far, homes() lists its candidate locations, check() and shortfall() test one before the cell is
 * put there, and unroutable() tests its links to cells already placed. Answers follow the
 * locations cells hold at that moment, but resources, load kinds and reach counts are kept from
 * the first question, so the device and the links must stay the same meanwhile.
 */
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
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace {

// Climbs through every parent, as a location may have several. A location counts as below itself,
// so a member may share the location of its cluster.
bool below(const FPP_LOCATION* location, const FPP_LOCATION* ancestor) {
    if (location == ancestor) return true;
    for (const FPP_LOCATION* parent : location->parents()) {
        if (below(parent, ancestor)) return true;
    }
    return false;
}

// The attributes a link's route must not pass: those of its ends' mode-0 restrictions on its ports. An input
// without a node of its own (one an input crossbar serves) has no path of its own in the model for its
// restrictions to keep the route on, so only a destination port with a node brings its own.
std::vector<FPP_SYMBOL> forbidden_attributes(const FPP_LINK* link, bool destination_has_node) {
    std::vector<FPP_SYMBOL> forbidden;
    const auto collect = [&forbidden](const FPP_CELL* cell, FPP_SYMBOL port) {
        if (cell == nullptr) return;
        for (const FPP_PORT_RESTRICTION& restriction : cell->port_restrictions())
            if (restriction.m_port == port && restriction.m_mode == 0 && !restriction.m_attribute.is_null())
                forbidden.push_back(restriction.m_attribute);
    };
    collect(link->src(), link->src_port());
    if (destination_has_node) collect(link->dst(), link->dst_port());
    return forbidden;
}

bool carries_any(const FPP_RR_NODE* node, const std::vector<FPP_SYMBOL>& attributes) {
    return std::any_of(attributes.begin(), attributes.end(),
                       [node](FPP_SYMBOL attribute) { return node->has_attribute(attribute); });
}

}  // namespace

// Searches depth first for a placed member that does not stand below the location. An unplaced
// child does not end the search: its own members may be placed, and they are measured against this
// same location.
const FPP_CELL* FPP_PLACER_RULES::member_outside(const FPP_CELL* cell, const FPP_LOCATION* location) const {
    for (const FPP_CELL* child : cell->children()) {
        if (child->location() != nullptr && !below(child->location(), location)) return child;
        if (const FPP_CELL* deeper = member_outside(child, location)) return deeper;
    }
    return nullptr;
}

FPP_PLACER_RULES::FPP_PLACER_RULES(FPP_DEVICE* device) : m_device(device), m_reach(device) {}

const std::string& FPP_PLACER_RULES::reserved_for(const FPP_LOCATION* location) const {
    static const std::string none;
    const auto found = m_reserved.find(location);
    return found != m_reserved.end() ? found->second : none;
}

// Starts at the cell itself and climbs, so a region set on a member overrides that of its cluster;
// null means no region binds the cell.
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

// Returns the first requirement that no resource in the list can meet. `shared` is written only
// when one is returned, so the caller must set it beforehand.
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
        // True when a multi-valued resource of that name is there though nothing could meet the
        // requirement, which tells this apart from a location without such a resource.
        shared = std::any_of(resources.begin(), resources.end(), [&](const FPP_RESOURCE* resource) {
            return resource->name() == requirement.name() && resource->is_multivalue();
        });
        return &requirement;
    }
    return nullptr;
}

// The first fault found is returned, so the order decides what a caller hears: a taken location of
// the wrong type is reported as the wrong type. Routes and load counts are not tested here.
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
    // The cell itself is passed over, so a cell already standing here does not block its own
    // location.
    for (const FPP_CELL* other : location->get_cells()) {
        if (other != cell) return {FPP_PLACER_FAULT::TAKEN, other};
    }
    return {};
}

// Starting on the destination's own node counts as reached. Where the port has no node, another
// node than the start must be reached.
bool FPP_PLACER_RULES::reaches(const FPP_RR_NODE* from, const FPP_LOCATION* to_location, FPP_SYMBOL port) {
    if (const FPP_RR_NODE* to = to_location->rr_node(port)) return to == from || m_reach.reaches(from, to);
    // An input without a node of its own is reached at a node of the destination's location.
    return std::any_of(to_location->rr_nodes().begin(), to_location->rr_nodes().end(),
                       [&](const FPP_RR_NODE* node) { return node != from && m_reach.reaches(from, node); });
}

// Searches the fanout breadth first, keeping off nodes with a forbidden attribute. Start and
// destination are held to this as well: a marked one makes the answer false.
bool FPP_PLACER_RULES::reaches_avoiding(const FPP_RR_NODE* from, const FPP_LOCATION* to_location, FPP_SYMBOL port,
                                        const std::vector<FPP_SYMBOL>& forbidden) {
    if (carries_any(from, forbidden)) return false;
    const FPP_RR_NODE* to = to_location->rr_node(port);
    if (to == from) return true;
    std::unordered_set<const FPP_RR_NODE*> seen = {from};
    std::vector<const FPP_RR_NODE*> queue = {from};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const FPP_RR_NODE* next : queue[i]->fanout()) {
            // The insert runs first, so a forbidden node is remembered and not examined again, and
            // a loop in the fanout ends.
            if (!seen.insert(next).second || carries_any(next, forbidden)) continue;
            // An input without a node of its own is reached at a node of the destination's location.
            if (next == to || (to == nullptr && next->location() == to_location)) return true;
            queue.push_back(next);
        }
    }
    return false;
}

bool FPP_PLACER_RULES::routes(const FPP_LINK* link, const FPP_LOCATION* from, const FPP_LOCATION* to) {
    // What fpp_get_route finds. A link whose source port has no node goes over a wire of the die itself,
    // which the die answers for (where it can tell).
    if (const FPP_RR_NODE* source = from->rr_node(link->src_port())) {
        const std::vector<FPP_SYMBOL> forbidden = forbidden_attributes(link, to->rr_node(link->dst_port()) != nullptr);
        return forbidden.empty() ? reaches(source, to, link->dst_port())
                                 : reaches_avoiding(source, to, link->dst_port(), forbidden);
    }
    // No answer from the die counts as wired, so an unknown does not rule out a placement; true
    // here means not known to be impossible.
    const std::optional<bool> wired = m_die.wires(link, from, to);
    return !wired.has_value() || *wired;
}

bool FPP_PLACER_RULES::routed(const FPP_LINK* link) {
    return routes(link, link->src()->location(), link->dst()->location());
}

std::vector<const FPP_CELL*> FPP_PLACER_RULES::unroutable(const FPP_CELL* cell) {
    return unroutable(cell, cell->location());
}

// `at` takes the place of the cell's own location, so a location can be judged before the cell is
// put there. A neighbour joined by two links without a route is listed twice.
std::vector<const FPP_CELL*> FPP_PLACER_RULES::unroutable(const FPP_CELL* cell, const FPP_LOCATION* at) {
    // A placement the router cannot complete is no placement.
    std::vector<const FPP_CELL*> blocked;
    for (const FPP_LINK* link : cell->links()) {
        const bool source = link->src() == cell;
        const FPP_CELL* other = source ? link->dst() : link->src();
        // A link to an unplaced neighbour is no obstacle yet; it can be judged once that cell has
        // a location.
        if (other == cell || other == nullptr || other->location() == nullptr) continue;
        if (!routes(link, source ? at : other->location(), source ? other->location() : at)) blocked.push_back(other);
    }
    return blocked;
}

// Counts the different cells driven for each source port, load type and input port. Four links
// from one port to the same input of three cells, two of them to one cell, give 3 loads.
const std::vector<FPP_PLACER_RULES::LOAD_KIND>& FPP_PLACER_RULES::load_kinds(const FPP_CELL* cell) {
    // A sweep asks about one cell at every location.
    if (cell == m_last_loaded) return *m_last_kinds;
    const auto [entry, fresh] = m_load_kinds.try_emplace(cell);
    m_last_loaded = cell;
    m_last_kinds = &entry->second;
    if (fresh) {
        std::map<std::tuple<FPP_SYMBOL, FPP_SYMBOL, FPP_SYMBOL>, std::set<const FPP_CELL*>> loads;
        for (const FPP_LINK* link : cell->links()) {
            const FPP_CELL* load = link->dst();
            // Die wires are left out: their source port has no node to count from, and their loads
            // go to the wire's ends.
            if (link->src() == cell && load != nullptr && load != cell && !over_die_wire(link))
                loads[{link->src_port(), load->type(), link->dst_port()}].insert(load);
        }
        for (const auto& [kind, cells] : loads)
            entry->second.push_back(
                {std::get<0>(kind), std::get<1>(kind), std::get<2>(kind), static_cast<int>(cells.size())});
    }
    return entry->second;
}

// Counts locations whether free or held, so the number does not change as cells are placed. The
// key leaves out kind.loads, so cells with different numbers of loads share it.
int FPP_PLACER_RULES::reached(const FPP_RR_NODE* from, const LOAD_KIND& kind) {
    const auto [entry, fresh] = m_reached.try_emplace({from, kind.type, kind.input}, 0);
    if (fresh) {
        for (const FPP_LOCATION* to : m_device->get_locations(kind.type))
            if (reaches(from, to, kind.input)) ++entry->second;
    }
    return entry->second;
}

// Each load needs a location of its own: with 3 loads, a port that reaches 2 locations falls short
// and one that reaches 3 passes. Passing promises no placement, as held locations count too.
std::optional<FPP_PLACER_SHORTFALL> FPP_PLACER_RULES::shortfall(const FPP_CELL* cell, const FPP_LOCATION* location) {
    for (const LOAD_KIND& kind : load_kinds(cell)) {
        const FPP_RR_NODE* from = location->rr_node(kind.port);
        if (from == nullptr) continue;
        const int count = reached(from, kind);
        if (count < kind.loads) return FPP_PLACER_SHORTFALL{kind.port, kind.type, kind.loads, count};
    }
    return std::nullopt;
}

// Tells how many locations of the cell's type have no shortfall, with SIZE_MAX for no limit. If 2
// of 8 qualify the answer is 2; if all 8 do, or the cell has no load kinds, it is SIZE_MAX.
size_t FPP_PLACER_RULES::reaching_homes(const FPP_CELL* cell) {
    const std::vector<LOAD_KIND>& kinds = load_kinds(cell);
    if (kinds.empty()) return SIZE_MAX;
    // Keyed by type and load kinds, not by cell, so cells that drive alike share one sweep of the
    // device.
    const auto [entry, fresh] = m_reaching_homes.try_emplace({cell->type(), kinds}, 0);
    if (fresh) {
        const std::vector<FPP_LOCATION*>& locations = m_device->get_locations(cell->type());
        entry->second = static_cast<size_t>(std::count_if(
            locations.begin(), locations.end(), [&](FPP_LOCATION* at) { return !shortfall(cell, at).has_value(); }));
        if (entry->second == locations.size()) entry->second = SIZE_MAX;
    }
    return entry->second;
}

// True for a link whose source port has no routing node. With nothing known of the die it is
// false, so next_step() does not follow the link.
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

// Finds a driver that has to be placed before this cell, because wire_ends() needs the driver's
// location to tell where the load can go. Cells inside a cluster are passed over.
const FPP_CELL* FPP_PLACER_RULES::wired_driver(const FPP_CELL* cell, const std::set<const FPP_CELL*>& skip) const {
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* driver = link->src();
        if (link->dst() == cell && driver != nullptr && driver != cell && driver->parent() == nullptr &&
            driver->location() == nullptr && skip.count(driver) == 0 && over_die_wire(link))
            return driver;
    }
    return nullptr;
}

// Follows die wires from the cell to its loads, then to theirs: if a drives b and b drives c, the
// group is a, b, c. The test for cells already in the group ends loops.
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

// The wire's source must be placed, as the die is asked from its location. Blocks without a
// location of the load's type are dropped, so the list may be empty.
std::vector<FPP_LOCATION*> FPP_PLACER_RULES::wire_ends(const FPP_LINK* wire) const {
    std::vector<FPP_LOCATION*> ends;
    const FPP_SYMBOL type = wire->dst()->type();
    for (DEV_GLOBAL_ID gid : m_die.driven_blocks(wire->src()->location(), wire->src_port())) {
        FPP_LOCATION* location = m_device->get_location_by_payload(static_cast<FPP_PAYLOAD>(gid));
        if (location != nullptr && location->has_type(type)) ends.push_back(location);
    }
    return ends;
}

// Returns the first unplaced cell that hangs on the placed ones, a cell's members before the loads
// on its die wires. `skip` holds back wired loads, not members. An empty step means nothing is
// left to place.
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

// A member goes below its parent's location and a wired load to the ends of its wire, so parent or
// driver must be placed first. A step with neither gets the device's locations of the cell's type.
std::vector<FPP_LOCATION*> FPP_PLACER_RULES::homes(const FPP_PLACER_STEP& step) const {
    if (step.parent != nullptr) return step.parent->location()->get_descendants(step.cell->type());
    if (step.wire != nullptr) return wire_ends(step.wire);
    return m_device->get_locations(step.cell->type());
}
