#include "device_model/hssi_port_group_walk.h"

#include <algorithm>

HSSI_PORT_GROUP_WALK::HSSI_PORT_GROUP_WALK(const HSSI_ROUTING_GRAPH& graph, uint32_t fabric_bits)
    : m_graph(graph), m_fabric_bits(fabric_bits), m_visited(graph), m_fabric_visited(graph),
      m_frontier(graph.get_node_count()) {}

HSSI_PORT_GROUP_WALK::~HSSI_PORT_GROUP_WALK() = default;

template <bool FANIN>
void HSSI_PORT_GROUP_WALK::collect(const std::vector<DEV_GLOBAL_ID>& seed_gids, uint32_t collect_bits,
                                   std::vector<DEV_GLOBAL_ID>* gids) {
    gids->clear();
    m_visited.clear();
    m_queue.clear();
    m_entries.clear();
    // A node enters the queue once; a fabric node is only noted as an entry of the fabric.
    const auto reach = [this, collect_bits](HSSI_NODE_ID node_id) {
        if (m_visited.test_and_set(node_id)) return;
        if (in_fabric(m_graph.get_flags(node_id), collect_bits)) {
            m_entries.push_back(node_id.value);
        } else {
            m_queue.push_back(node_id.value);
        }
    };
    for (const DEV_GLOBAL_ID gid : seed_gids) {
        const HSSI_NODE_ID node_id = m_graph.get_node_id(gid);
        if (node_id != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) reach(node_id);
    }
    size_t next = 0;
    while (true) {
        for (; next < m_queue.size(); ++next) {
            const HSSI_NODE_ID node_id{m_queue[next]};
            if ((m_graph.get_flags(node_id) & collect_bits) != 0) {
                gids->push_back(m_graph.get_gid(node_id));
                continue;
            }
            const uint32_t size = FANIN ? m_graph.get_fanin_size(node_id) : m_graph.get_fanout_size(node_id);
            for (uint32_t k = 0; k < size; ++k)
                reach(FANIN ? m_graph.get_fanin(node_id, k) : m_graph.get_fanout(node_id, k));
        }
        if (m_entries.empty()) break;
        // What a set of entries reaches is the union of what each reaches, so the exits of the
        // entries met so far stand for the fabric walk from all of them.
        std::sort(m_entries.begin(), m_entries.end());
        const std::vector<uint32_t> entries = std::move(m_entries);
        m_entries.clear();
        for (const uint32_t exit : fabric_exits<FANIN>(entries, collect_bits)) reach(HSSI_NODE_ID{exit});
    }
}

template <bool FANIN>
const std::vector<uint32_t>& HSSI_PORT_GROUP_WALK::fabric_exits(const std::vector<uint32_t>& entries,
                                                                uint32_t collect_bits) {
    auto key = std::make_tuple(FANIN, collect_bits, entries);
    const auto known = m_exits_of_entries.find(key);
    if (known != m_exits_of_entries.end()) return known->second;

    // The exits are sorted below, so the fabric is crossed in node id order (hssi_node_frontier.h).
    std::vector<uint32_t> exits;
    m_fabric_visited.clear();
    m_frontier.begin(FANIN == m_graph.fanouts_mostly_ascend());
    for (const uint32_t entry : entries)
        if (!m_fabric_visited.test_and_set(HSSI_NODE_ID{entry})) m_frontier.push(entry);
    m_frontier.drain([&](uint32_t node) {
        const HSSI_NODE_ID node_id{node};
        const uint32_t size = FANIN ? m_graph.get_fanin_size(node_id) : m_graph.get_fanout_size(node_id);
        for (uint32_t k = 0; k < size; ++k) {
            const HSSI_NODE_ID neighbour = FANIN ? m_graph.get_fanin(node_id, k) : m_graph.get_fanout(node_id, k);
            if (m_fabric_visited.test_and_set(neighbour)) continue;
            if (in_fabric(m_graph.get_flags(neighbour), collect_bits)) {
                m_frontier.push(neighbour.value);
            } else {
                exits.push_back(neighbour.value);
            }
        }
    });
    std::sort(exits.begin(), exits.end());
    return m_exits_of_entries.emplace(std::move(key), std::move(exits)).first->second;
}

template void HSSI_PORT_GROUP_WALK::collect<true>(const std::vector<DEV_GLOBAL_ID>&, uint32_t,
                                                  std::vector<DEV_GLOBAL_ID>*);
template void HSSI_PORT_GROUP_WALK::collect<false>(const std::vector<DEV_GLOBAL_ID>&, uint32_t,
                                                   std::vector<DEV_GLOBAL_ID>*);
