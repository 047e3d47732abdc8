// What the router answers about routing: the rr-nodes a link was routed over, and the nodes that can
// reach a node. The stand-in does not route; a link's route is the one the router set
// (fpp_route_testing.h), otherwise the shortest path over fan-outs from the source cell's location's
// node of the source port to the destination cell's location's node of the destination port, over nodes
// that carry no attribute a mode-0 port restriction of either end forbids on its port.
#pragma once

#include "platform/fpp/fpp_types.h"

#include <vector>

// The link's route, source node first; empty when an end is unplaced, the source has no node of its
// port, or the destination cannot be reached. A destination port without a node of its own (an input
// an input crossbar serves) is reached at the first node of the destination's location found.
std::vector<FPP_RR_NODE*> fpp_get_route(const FPP_LINK* link);

// The nodes that reach `node` over fan-ins, nearest first, each once, the node itself left out: at
// most `max_depth` fan-in steps and `max_count` nodes. With `stop_at_locations` the walk does not go
// on past a node that belongs to a location.
std::vector<FPP_RR_NODE*> fpp_get_sources(const FPP_RR_NODE* node, int max_depth, int max_count,
                                          bool stop_at_locations);
