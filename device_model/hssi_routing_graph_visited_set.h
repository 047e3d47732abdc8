// The visited set of the routing-graph walks: one bit per node plus the list of the node
// ids marked since the last clear, so that clearing costs the number of marked nodes, not
// the node count. The list holds at most one id per 32 nodes: past that, clearing the bit
// words outright costs less than following the list, and the set stays at a quarter byte
// per node. Sized for one built graph; walks share it to form unions of closures.
#pragma once

#include "device_model/hssi_routing_graph.h"
#include "foundation/hssi_assert.h"

#include <cstdint>
#include <vector>

class HSSI_ROUTING_GRAPH_VISITED_SET {
public:
    explicit HSSI_ROUTING_GRAPH_VISITED_SET(const HSSI_ROUTING_GRAPH& graph);
    ~HSSI_ROUTING_GRAPH_VISITED_SET();
    HSSI_ROUTING_GRAPH_VISITED_SET(const HSSI_ROUTING_GRAPH_VISITED_SET&) = delete;
    HSSI_ROUTING_GRAPH_VISITED_SET& operator=(const HSSI_ROUTING_GRAPH_VISITED_SET&) = delete;

    // Clears the bit of every listed node and empties the list.
    void clear();

    // True when the node was marked already; otherwise marks and lists it.
    bool test_and_set(HSSI_NODE_ID id) {
        const uint32_t node_id = id.value;
        HSSI_ASSERT(node_id < m_visited_node_id_list_max_size);
        uint32_t& word = m_visited_bits[node_id >> 5];
        const uint32_t bit = 1u << (node_id & 31);
        if ((word & bit) != 0) return true;
        HSSI_ASSERT(m_visited_node_id_list_size < m_visited_node_id_list_max_size);
        word |= bit;
        if (m_visited_node_id_list_size < m_visited_node_id_list.size())
            m_visited_node_id_list[m_visited_node_id_list_size] = node_id;
        ++m_visited_node_id_list_size;
        return false;
    }

    bool is_visited(HSSI_NODE_ID id) const {
        const uint32_t node_id = id.value;
        return node_id < m_visited_node_id_list_max_size && (m_visited_bits[node_id >> 5] >> (node_id & 31) & 1u) != 0;
    }
    uint32_t get_size() const { return m_visited_node_id_list_size; }
    uint32_t get_max_size() const { return m_visited_node_id_list_max_size; }

private:
    std::vector<uint32_t> m_visited_bits;
    std::vector<uint32_t> m_visited_node_id_list;
    uint32_t m_visited_node_id_list_max_size;
    uint32_t m_visited_node_id_list_size;
};
