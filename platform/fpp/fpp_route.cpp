#include "platform/fpp/fpp_route.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

FPP_RR_NODE* port_node(const FPP_CELL* cell, FPP_SYMBOL port) {
    const FPP_LOCATION* location = cell != nullptr ? cell->location() : nullptr;
    return location != nullptr ? location->rr_node(port) : nullptr;
}

// The attributes the router keeps the link's route off: those of its ends' mode-0 port restrictions on
// its ports (the null attribute, the framework's default, keeps it off none). An input without a node of its
// own (one an input crossbar serves) has no path of its own here for its restrictions to keep the route on.
std::vector<FPP_SYMBOL> forbidden_attributes(const FPP_LINK* link, bool destination_has_node) {
    std::vector<FPP_SYMBOL> forbidden;
    for (const auto& [cell, port] :
         {std::pair{link->src(), link->src_port()}, std::pair{link->dst(), link->dst_port()}}) {
        if (cell == nullptr || (cell == link->dst() && port == link->dst_port() && !destination_has_node)) continue;
        for (const FPP_PORT_RESTRICTION& restriction : cell->port_restrictions())
            if (restriction.m_port == port && restriction.m_mode == 0 && !restriction.m_attribute.is_null())
                forbidden.push_back(restriction.m_attribute);
    }
    return forbidden;
}

bool carries_any(const FPP_RR_NODE* node, const std::vector<FPP_SYMBOL>& attributes) {
    return std::any_of(attributes.begin(), attributes.end(),
                       [node](FPP_SYMBOL attribute) { return node->has_attribute(attribute); });
}

}  // namespace

std::vector<FPP_RR_NODE*> fpp_get_route(const FPP_LINK* link) {
    if (link == nullptr) return {};
    if (!link->m_route.empty()) return link->m_route;
    FPP_RR_NODE* from = port_node(link->src(), link->src_port());
    FPP_RR_NODE* to = port_node(link->dst(), link->dst_port());
    // An input that an input crossbar serves has no node of its own: the router ends at the first node
    // of the destination's location that it reaches (the crossbar's port).
    const FPP_LOCATION* dst_location = link->dst() != nullptr ? link->dst()->location() : nullptr;
    if (from == nullptr || (to == nullptr && dst_location == nullptr)) return {};
    const std::vector<FPP_SYMBOL> forbidden = forbidden_attributes(link, to != nullptr);
    if (carries_any(from, forbidden)) return {};

    // Breadth first, so the route is a shortest one and the same on every call.
    std::unordered_map<FPP_RR_NODE*, FPP_RR_NODE*> reached_from{{from, nullptr}};
    std::deque<FPP_RR_NODE*> queue{from};
    while (!queue.empty() && (to == nullptr || reached_from.count(to) == 0)) {
        FPP_RR_NODE* node = queue.front();
        queue.pop_front();
        if (to == nullptr && node != from && node->location() == dst_location) {
            to = node;
            break;
        }
        for (FPP_RR_NODE* next : node->fanout()) {
            if (carries_any(next, forbidden)) continue;
            if (reached_from.emplace(next, node).second) queue.push_back(next);
        }
    }
    if (to == nullptr || reached_from.count(to) == 0) return {};
    std::vector<FPP_RR_NODE*> route;
    for (FPP_RR_NODE* node = to; node != nullptr; node = reached_from[node]) route.push_back(node);
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<FPP_RR_NODE*> fpp_get_sources(const FPP_RR_NODE* node, int max_depth, int max_count,
                                          bool stop_at_locations) {
    std::vector<FPP_RR_NODE*> sources;
    if (node == nullptr) return sources;
    std::unordered_set<const FPP_RR_NODE*> seen{node};
    std::vector<const FPP_RR_NODE*> frontier{node};
    for (int depth = 0; depth < max_depth && !frontier.empty(); ++depth) {
        std::vector<const FPP_RR_NODE*> next_frontier;
        for (const FPP_RR_NODE* current : frontier) {
            for (FPP_RR_NODE* source : current->fanin()) {
                if (!seen.insert(source).second) continue;
                if (static_cast<int>(sources.size()) >= max_count) return sources;
                sources.push_back(source);
                if (!stop_at_locations || source->location() == nullptr) next_frontier.push_back(source);
            }
        }
        frontier = std::move(next_frontier);
    }
    return sources;
}
