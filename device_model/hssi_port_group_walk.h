// The walks of the port-map passes: from a group of port REs (one port bit of one element type
// on every block) to the first REs with a collect bit on each path, through the core fabric.
//
// Every group of one side enters the core fabric at much the same nodes, and a plain walk would
// cross the whole fabric again for each group. Here the fabric is crossed once per set of entry
// nodes: what such a set reaches on leaving the fabric is kept and shared by every later group
// that enters at the same nodes. The result is the plain walk's set of REs; only its order may
// differ, which no pass depends on.
#pragma once

#include "device_model/hssi_node_frontier.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_routing_graph_visited_set.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class HSSI_PORT_GROUP_WALK {
public:
    // `fabric_bits`: the flags of the nodes walked as one fabric (the core fabric's section bit).
    HSSI_PORT_GROUP_WALK(const HSSI_ROUTING_GRAPH& graph, uint32_t fabric_bits);
    ~HSSI_PORT_GROUP_WALK();
    HSSI_PORT_GROUP_WALK(const HSSI_PORT_GROUP_WALK&) = delete;
    HSSI_PORT_GROUP_WALK& operator=(const HSSI_PORT_GROUP_WALK&) = delete;

    // Replaces `gids` with the gids of the first nodes carrying a collect bit on the paths from
    // the seed gids over fan-ins (FANIN) or fan-outs; unknown seed gids are skipped.
    template <bool FANIN>
    void collect(const std::vector<DEV_GLOBAL_ID>& seed_gids, uint32_t collect_bits, std::vector<DEV_GLOBAL_ID>* gids);

private:
    bool in_fabric(uint32_t flags, uint32_t collect_bits) const {
        return (flags & m_fabric_bits) != 0 && (flags & collect_bits) == 0;
    }
    // The nodes outside the fabric reached from the entries through fabric nodes, sorted.
    template <bool FANIN>
    const std::vector<uint32_t>& fabric_exits(const std::vector<uint32_t>& entries, uint32_t collect_bits);

    const HSSI_ROUTING_GRAPH& m_graph;
    const uint32_t m_fabric_bits;
    HSSI_ROUTING_GRAPH_VISITED_SET m_visited;
    HSSI_ROUTING_GRAPH_VISITED_SET m_fabric_visited;
    HSSI_NODE_FRONTIER m_frontier;
    std::vector<uint32_t> m_queue;
    std::vector<uint32_t> m_entries;
    std::map<std::tuple<bool, uint32_t, std::vector<uint32_t>>, std::vector<uint32_t>> m_exits_of_entries;
};
