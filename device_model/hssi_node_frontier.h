// The frontier of a walk whose result is a set of nodes, so that the order in which it expands
// them does not matter: the closure tags and the fabric crossings of the port-group walks.
//
// A breadth-first queue over a die-sized fabric visits the nodes of its wavefront all over the
// node array, one cache miss each. Here the walk expands its nodes in node id order instead, the
// way most edges of its direction point (HSSI_ROUTING_GRAPH::fanouts_mostly_ascend): a reached
// node waits as a bit, and a cursor sweeps the bits in that order. Nodes reached behind the
// cursor wait for the next sweep, which starts at the lowest of them and ends at the farthest
// node reached; a sweep reads one word per 64 nodes of its range, so on a fabric whose edges
// mostly point one way a walk costs a few sweeps plus its nodes and edges, read mostly in order.
#pragma once

#include "foundation/hssi_assert.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class HSSI_NODE_FRONTIER {
public:
    explicit HSSI_NODE_FRONTIER(uint32_t node_count)
        : m_pending(size_t{node_count} / 64 + 1, 0), m_top(static_cast<uint32_t>(m_pending.size() * 64 - 1)) {}

    // Starts a walk that sweeps the node ids upwards, or downwards when `descending`.
    void begin(bool descending) {
        HSSI_ASSERT(m_pending_count == 0);
        m_descending = descending;
        m_cursor = NONE;  // the first sweep starts at the lowest position pushed
        m_end = 0;
        m_next_sweep = NONE;
    }

    // Adds a node to expand; the caller pushes each node once (it marks nodes on pushing them).
    void push(uint32_t node) {
        const uint32_t at = position(node);
        HSSI_ASSERT(at / 64 < m_pending.size());
        m_pending[at / 64] |= uint64_t{1} << (at % 64);
        ++m_pending_count;
        m_end = std::max(m_end, at);
        if (at < m_cursor) m_next_sweep = std::min(m_next_sweep, at);
    }

    // Expands every pushed node, including those pushed while expanding; afterwards the frontier
    // is empty for the next walk.
    template <typename EXPAND> void drain(EXPAND&& expand) {
        while (m_pending_count != 0) expand(take_next());
    }

private:
    static constexpr uint32_t NONE = UINT32_MAX;

    // Sweep positions: node ids, or node ids counted from the top for a descending walk.
    uint32_t position(uint32_t node) const { return m_descending ? m_top - node : node; }

    // Takes off the first pending node at or after the cursor, starting the next sweep when the
    // current one has none left.
    uint32_t take_next() {
        --m_pending_count;
        size_t word = m_cursor / 64;
        uint64_t bits = word <= m_end / 64 ? m_pending[word] & (~uint64_t{0} << (m_cursor % 64)) : 0;
        while (bits == 0) {
            if (++word > m_end / 64) {
                HSSI_ASSERT(m_next_sweep != NONE);
                word = m_next_sweep / 64;
                m_next_sweep = NONE;
                bits = m_pending[word];
                continue;
            }
            bits = m_pending[word];
        }
        const uint32_t bit = static_cast<uint32_t>(std::countr_zero(bits));
        m_pending[word] &= ~(uint64_t{1} << bit);
        m_cursor = static_cast<uint32_t>(word * 64 + bit);
        return m_descending ? m_top - m_cursor : m_cursor;
    }

    std::vector<uint64_t> m_pending;  // a bit per sweep position
    const uint32_t m_top;             // the highest sweep position
    uint64_t m_pending_count = 0;
    uint32_t m_cursor = NONE;
    uint32_t m_end = 0;            // the farthest position pushed
    uint32_t m_next_sweep = NONE;  // the lowest position pushed behind the cursor, or NONE
    bool m_descending = false;
};
