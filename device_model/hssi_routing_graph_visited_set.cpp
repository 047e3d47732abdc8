/*
 * Sizes the bit words and the id list alike for one graph, (100 + 31) / 32 = 4 entries each for
 * 100 nodes, and takes the marks back between walks.
 */
#include "device_model/hssi_routing_graph_visited_set.h"

#include "device_model/hssi_routing_graph.h"

#include <algorithm>

HSSI_ROUTING_GRAPH_VISITED_SET::HSSI_ROUTING_GRAPH_VISITED_SET(const HSSI_ROUTING_GRAPH& graph)
    : m_visited_node_id_list_max_size(graph.get_node_count()), m_visited_node_id_list_size(0) {
    m_visited_bits.assign((static_cast<size_t>(m_visited_node_id_list_max_size) + 31) / 32, 0);
    m_visited_node_id_list.assign(m_visited_bits.size(), 0);
}

HSSI_ROUTING_GRAPH_VISITED_SET::~HSSI_ROUTING_GRAPH_VISITED_SET() = default;

void HSSI_ROUTING_GRAPH_VISITED_SET::clear() {
    // The count keeps rising after the list is full, so a count above the list's length means some
    // marked ids were not stored; wiping all the words is then the way to reach them.
    if (m_visited_node_id_list_size > m_visited_node_id_list.size()) {
        std::fill(m_visited_bits.begin(), m_visited_bits.end(), 0u);
        m_visited_node_id_list_size = 0;
        return;
    }
    for (uint32_t i = 0; i < m_visited_node_id_list_size; ++i) {
        const uint32_t node_id = m_visited_node_id_list[i];
        m_visited_bits[node_id >> 5] &= ~(1u << (node_id & 31));
    }
    m_visited_node_id_list_size = 0;
}
