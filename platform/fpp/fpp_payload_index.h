// The placer device's index from a payload to the object that last took it. A die-sized device gives
// hundreds of thousands of rr-nodes a payload while the plug-in looks each one up several times, so the
// index is one flat open-addressing table (linear probing at most half full, deletion by
// backward shift) instead of a
// node-based map: one probe is one cache line, and filling it allocates only when it doubles.
#pragma once

#include "platform/fpp/fpp_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T> class FPP_PAYLOAD_INDEX {
public:
    // Callers ask for the same payload several times in a row (one source, many fan-outs): the last
    // answer is kept until the index changes.
    T* find(FPP_PAYLOAD payload) const {
        if (payload == m_last.payload) return m_last.object;
        T* found = probe(payload);
        m_last = ENTRY{payload, found};
        return found;
    }

    // The object found by the payload from now on.
    void assign(FPP_PAYLOAD payload, T* object) {
        m_last = ENTRY{};
        if ((m_count + 1) * 2 > m_slots.size()) grow();
        size_t slot = home(payload);
        while (m_slots[slot].object != nullptr && m_slots[slot].payload != payload) slot = (slot + 1) & m_mask;
        if (m_slots[slot].object == nullptr) ++m_count;
        m_slots[slot] = ENTRY{payload, object};
    }

    // Forgets the payload when it still finds that object.
    void erase(FPP_PAYLOAD payload, const T* object) {
        m_last = ENTRY{};
        if (m_count == 0) return;
        size_t slot = home(payload);
        while (m_slots[slot].object != nullptr && m_slots[slot].payload != payload) slot = (slot + 1) & m_mask;
        if (m_slots[slot].object != object || object == nullptr) return;
        // Move back every later entry of the run whose home does not lie between the hole and itself, so
        // that no probe sequence crosses an empty slot before its key.
        size_t hole = slot;
        for (size_t next = (hole + 1) & m_mask; m_slots[next].object != nullptr; next = (next + 1) & m_mask) {
            const size_t want = home(m_slots[next].payload);
            const bool stays = hole <= next ? (hole < want && want <= next) : (hole < want || want <= next);
            if (stays) continue;
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        m_slots[hole] = ENTRY{};
        --m_count;
    }

    void reserve(size_t count) {
        if (count * 2 > m_slots.size()) rehash(capacity_for(count));
    }

private:
    struct ENTRY {
        FPP_PAYLOAD payload = FPP_NO_PAYLOAD;
        T* object = nullptr;
    };

    T* probe(FPP_PAYLOAD payload) const {
        if (m_count == 0) return nullptr;
        for (size_t slot = home(payload);; slot = (slot + 1) & m_mask) {
            const ENTRY& entry = m_slots[slot];
            if (entry.object == nullptr) return nullptr;
            if (entry.payload == payload) return entry.object;
        }
    }
    static size_t capacity_for(size_t count) {
        size_t capacity = 16;
        while (count * 2 > capacity) capacity *= 2;
        return capacity;
    }
    size_t home(FPP_PAYLOAD payload) const {
        // Global ids come in dense runs: a run kept in consecutive slots would make one long cluster that
        // every missing id next to it walks through, so a multiplicative mix spreads runs over the table.
        return static_cast<size_t>((static_cast<uint64_t>(payload) * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }
    void grow() { rehash(m_slots.empty() ? 16 : m_slots.size() * 2); }
    void rehash(size_t capacity) {
        std::vector<ENTRY> old(capacity);
        old.swap(m_slots);
        m_mask = capacity - 1;
        m_bits = 0;
        for (size_t c = capacity; c > 1; c >>= 1) ++m_bits;
        m_count = 0;
        for (const ENTRY& entry : old)
            if (entry.object != nullptr) assign(entry.payload, entry.object);
    }

    std::vector<ENTRY> m_slots;
    size_t m_mask = 0;
    int m_bits = 0;
    mutable ENTRY m_last;  // FPP_NO_PAYLOAD: none
    size_t m_count = 0;
};
