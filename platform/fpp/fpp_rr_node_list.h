// An rr-node's fan-outs or fan-ins. A die-sized device has hundreds of thousands of nodes and most
// of them have at most three edges each way (a routing track drives the next tile east and north and
// its neighbour track), so three neighbours are kept in the list itself and only longer lists
// allocate. Reads like a constant vector; parallel entries are allowed.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

class FPP_RR_NODE;

class FPP_RR_NODE_LIST {
public:
    using value_type = FPP_RR_NODE*;
    using const_iterator = FPP_RR_NODE* const*;
    using iterator = const_iterator;
    using size_type = size_t;

    FPP_RR_NODE_LIST() = default;
    FPP_RR_NODE_LIST(const FPP_RR_NODE_LIST&) = delete;
    FPP_RR_NODE_LIST& operator=(const FPP_RR_NODE_LIST&) = delete;
    ~FPP_RR_NODE_LIST() {
        if (on_heap()) ::operator delete(m_heap);
    }

    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    FPP_RR_NODE* operator[](size_t i) const { return data()[i]; }
    FPP_RR_NODE* front() const { return data()[0]; }
    FPP_RR_NODE* back() const { return data()[m_size - 1]; }
    FPP_RR_NODE* const* data() const { return on_heap() ? m_heap : m_inline; }

    friend bool operator==(const FPP_RR_NODE_LIST& list, const std::vector<FPP_RR_NODE*>& nodes) {
        return list.size() == nodes.size() &&
               (nodes.empty() || std::memcmp(list.data(), nodes.data(), nodes.size() * sizeof(FPP_RR_NODE*)) == 0);
    }

private:
    friend class FPP_RR_NODE;

    static constexpr uint32_t INLINE_CAPACITY = 3;

    FPP_RR_NODE** data() { return on_heap() ? m_heap : m_inline; }
    bool on_heap() const { return m_capacity > INLINE_CAPACITY; }

    void push_back(FPP_RR_NODE* node) {
        if (m_size == m_capacity) grow();
        data()[m_size++] = node;
    }
    // Drops every entry equal to node, keeping the others' order.
    void remove(const FPP_RR_NODE* node) {
        FPP_RR_NODE** nodes = data();
        uint32_t kept = 0;
        for (uint32_t i = 0; i < m_size; ++i)
            if (nodes[i] != node) nodes[kept++] = nodes[i];
        m_size = kept;
    }
    void clear() { m_size = 0; }

    void grow() {
        const uint32_t capacity = m_capacity * 2;
        auto** nodes = static_cast<FPP_RR_NODE**>(::operator new(capacity * sizeof(FPP_RR_NODE*)));
        if (m_size != 0) std::memcpy(nodes, data(), m_size * sizeof(FPP_RR_NODE*));
        if (on_heap()) ::operator delete(m_heap);
        m_heap = nodes;
        m_capacity = capacity;
    }

    union {
        FPP_RR_NODE* m_inline[INLINE_CAPACITY] = {};
        FPP_RR_NODE** m_heap;
    };
    uint32_t m_size = 0;
    uint32_t m_capacity = INLINE_CAPACITY;
};
