/*
 * Answers reachability with one breadth-first walk per source, kept for later questions, so
 * fan-outs must not change once a source was asked about.
 */
#include "platform_fixtures/fpp/fpp_rr_reach.h"

#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>

bool FPP_RR_REACH::reaches(const FPP_RR_NODE* from, const FPP_RR_NODE* to) {
    return located_reach(from).count(to) != 0;
}

const std::unordered_set<const FPP_RR_NODE*>& FPP_RR_REACH::located_reach(const FPP_RR_NODE* from) {
    const auto [entry, walk] = m_located.try_emplace(from);
    if (!walk) return entry->second;
    const size_t nodes = m_device->get_rr_nodes().size();
    // Marks left by earlier walks count as unseen because their number differs, so the array is
    // cleared only when it must grow or the counter wraps to 0, the value of a fresh mark.
    if (m_walk_of.size() < nodes || ++m_walks == 0) {
        m_walk_of.assign(std::max(nodes, m_walk_of.size()), 0);
        m_walks = 1;
    }
    // The source is queued unmarked, so it enters its own result only when a cycle leads back to
    // it.
    m_queue.assign(1, from);
    for (size_t i = 0; i < m_queue.size(); ++i) {
        for (const FPP_RR_NODE* next : m_queue[i]->fanout()) {
            uint32_t& seen = m_walk_of[static_cast<size_t>(next->id())];
            if (seen == m_walks) continue;
            seen = m_walks;
            m_queue.push_back(next);
            if (next->location() != nullptr) entry->second.insert(next);
        }
    }
    return entry->second;
}
