#include "device_model/hssi_navigation.h"

#include "foundation/hssi_assert.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <utility>

// These queries report broken assumptions as part of the checker model.
#define NAV_ASSERT(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) MSG_INTERNAL_ERROR::report(#condition, HSSI_COMPONENT, "hssi_error_message.cpp", __LINE__);  \
    } while (false)

bool hssi_string_contains_or_ends_with(std::string name, std::string text, bool ends_with) {
    size_t pos = name.find(text);
    if (pos == std::string::npos) return false;
    return !ends_with || pos + text.size() == name.size();
}

static bool type_name_ends_with(FPP_SYMBOL type, const std::string& text) {
    return hssi_string_contains_or_ends_with(type.cname(), text, true);
}

bool hssi_cell_type_contains(const FPP_DESIGN_ELEMENT* element, const std::string& text) {
    const auto* cell = dynamic_cast<const FPP_CELL*>(element);
    return cell != nullptr && hssi_string_contains_or_ends_with(cell->type().cname(), text, false);
}

FPP_CELL* hssi_find_descendant_cell_of_type(const FPP_CELL* cell, const std::string& type_text, bool ends_with) {
    if (cell == nullptr) return nullptr;
    for (FPP_CELL* descendant : cell->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
        if (!hssi_string_contains_or_ends_with(descendant->type().cname(), type_text, ends_with)) continue;
        if (descendant->name().find("(n)") != std::string::npos) continue;
        return descendant;
    }
    return nullptr;
}

FPP_LOCATION* hssi_find_leaf_location_of_type(const FPP_LOCATION* location, const std::string& type_text) {
    if (location == nullptr) return nullptr;
    FPP_LOCATION* leaf = nullptr;
    for (FPP_LOCATION* descendant : location->descendants()) {
        if (descendant->types().size() > 1) continue;
        if (type_name_ends_with(descendant->type(), type_text)) leaf = descendant;
    }
    return leaf;
}

// Shared by both collectors: `fanout` picks the link's destination and source port, else its source and
// destination port. A link's own end at this cell is already seen, so only the far ends are taken.
static void collect_linked_cells(std::vector<FPP_CELL*>& out, const FPP_CELL* cell, const std::string& type_text,
                                 const std::string& port_text, bool fanout) {
    if (cell == nullptr) return;
    std::unordered_set<const FPP_CELL*> seen{cell};
    for (const FPP_LINK* link : cell->links()) {
        FPP_CELL* other = fanout ? link->dst() : link->src();
        if (other == nullptr || seen.count(other) != 0) continue;
        if (!type_text.empty() && !type_name_ends_with(other->type(), type_text)) continue;
        FPP_SYMBOL port = fanout ? link->src_port() : link->dst_port();
        if (!port_text.empty() && std::string(port.cname()).find(port_text) == std::string::npos) continue;
        out.push_back(other);
        seen.insert(other);
    }
}

void hssi_collect_fanout_cells_of_type(std::vector<FPP_CELL*>& out, const FPP_CELL* cell, const std::string& type_text,
                                       const std::string& port_text) {
    collect_linked_cells(out, cell, type_text, port_text, true);
}

void hssi_collect_fanin_cells_of_type(std::vector<FPP_CELL*>& out, const FPP_CELL* cell, const std::string& type_text,
                                      const std::string& port_text) {
    collect_linked_cells(out, cell, type_text, port_text, false);
}

namespace {

// The state one walk shares between all its start nodes.
struct ROUTING_WALK {
    const std::string& loc_type;
    FPP_SYMBOL end_port;
    std::vector<FPP_LOCATION*>& out;
    std::set<int> visited;
    std::set<int> found;

    void report(FPP_LOCATION* location) {
        if (found.insert(location->id()).second) out.push_back(location);
    }

    // Forward: an owner with exactly one matching type ends the branch, unless the port differs, in
    // which case the walk goes on through the node.
    void visit_fanout(const FPP_RR_NODE* rr, int depth) {
        NAV_ASSERT(rr != NULL);
        const std::string& dst_loc_type = loc_type;
        NAV_ASSERT(dst_loc_type != "");
        if (!visited.insert(rr->id()).second) return;
        if (depth > HSSI_MAX_ROUTING_DEPTH) return;
        FPP_LOCATION* owner = rr->location();
        if (depth > 0 && owner != nullptr && owner->types().size() == 1 &&
            type_name_ends_with(owner->type(), loc_type)) {
            if (end_port.is_null() || rr->type() == end_port) {
                report(owner);
                return;
            }
        }
        for (const FPP_RR_NODE* dst_rr : rr->fanout()) {
            NAV_ASSERT(dst_rr != NULL);
            visit_fanout(dst_rr, depth + 1);
        }
    }

    // Backward: an owner whose type matches (any number of types) ends the branch, reported only when
    // its port is the wanted one.
    void visit_fanin(const FPP_RR_NODE* rr, int depth) {
        NAV_ASSERT(rr != NULL);
        const std::string& src_loc_type = loc_type;
        NAV_ASSERT(src_loc_type != "");
        if (!visited.insert(rr->id()).second) return;
        if (depth > HSSI_MAX_ROUTING_DEPTH) return;
        FPP_LOCATION* owner = rr->location();
        if (depth > 0 && owner != nullptr && type_name_ends_with(owner->type(), loc_type)) {
            if (end_port.is_null() || rr->type() == end_port) report(owner);
            return;
        }
        for (const FPP_RR_NODE* src_rr : rr->fanin()) {
            NAV_ASSERT(src_rr != NULL);
            visit_fanin(src_rr, depth + 1);
        }
    }
};

}  // namespace

std::set<int> hssi_find_fanout_locations_of_type(const FPP_LOCATION* src_loc, const std::string& dst_loc_type,
                                                 std::vector<FPP_LOCATION*>& out, FPP_SYMBOL dst_port,
                                                 FPP_SYMBOL src_port) {
    NAV_ASSERT(src_loc != NULL);
    NAV_ASSERT(dst_loc_type != "");
    if (type_name_ends_with(src_loc->type(), dst_loc_type) && dst_port.is_null()) {
        out.push_back(const_cast<FPP_LOCATION*>(src_loc));
        return {};
    }
    ROUTING_WALK walk{dst_loc_type, dst_port, out, {}, {}};
    for (const FPP_RR_NODE* rr : src_loc->rr_nodes()) {
        if (!src_port.is_null() && rr->type() != src_port) continue;
        for (const FPP_RR_NODE* fanout : rr->fanout()) {
            FPP_LOCATION* owner = fanout->location();
            if (owner == nullptr) {
                walk.visit_fanout(fanout, 1);
            } else if (type_name_ends_with(owner->type(), dst_loc_type)) {
                if (dst_port.is_null() || fanout->type() == dst_port) walk.report(owner);
            }
            // A fan-out into a location of another type leads nowhere from here.
        }
    }
    return walk.visited;
}

void hssi_visit_fanout_rr_node(const FPP_RR_NODE* rr, int depth, const std::string& dst_loc_type, FPP_SYMBOL dst_port,
                               std::vector<FPP_LOCATION*>& out, std::set<int>& visited) {
    NAV_ASSERT(dst_loc_type != "");
    ROUTING_WALK walk{dst_loc_type, dst_port, out, std::move(visited), {}};
    for (const FPP_LOCATION* already : out) walk.found.insert(already->id());
    walk.visit_fanout(rr, depth);
    visited = std::move(walk.visited);
}

void hssi_find_fanin_locations_of_type(const FPP_LOCATION* dst_loc, FPP_SYMBOL dst_port,
                                       const std::string& src_loc_type, FPP_SYMBOL src_port,
                                       std::vector<FPP_LOCATION*>& out) {
    NAV_ASSERT(dst_loc != NULL);
    NAV_ASSERT(src_loc_type != "");
    ROUTING_WALK walk{src_loc_type, src_port, out, {}, {}};
    if (dst_port.is_null()) {
        for (const FPP_RR_NODE* rr : dst_loc->rr_nodes()) {
            if (!rr->fanout().empty()) continue;  // only the location's input nodes
            for (const FPP_RR_NODE* src_rr : rr->fanin()) {
                FPP_LOCATION* owner = src_rr->location();
                if (owner == nullptr)
                    walk.visit_fanin(src_rr, 1);
                else if (type_name_ends_with(owner->type(), src_loc_type))
                    walk.report(owner);
            }
        }
        return;
    }
    if (const FPP_RR_NODE* rr = dst_loc->rr_node(dst_port)) walk.visit_fanin(rr, 0);
}

void hssi_sort_locations_by_xy(std::vector<FPP_LOCATION*>& locations) {
    std::stable_sort(locations.begin(), locations.end(), [](const FPP_LOCATION* a, const FPP_LOCATION* b) {
        return std::make_tuple(a->x(), a->y(), a->z()) < std::make_tuple(b->x(), b->y(), b->z());
    });
}
