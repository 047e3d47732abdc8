// The placer device's index from a payload to the object that last took it. A die-sized device gives
// hundreds of thousands of rr-nodes a payload while the plug-in looks each one up several times.
// Payloads are mostly global ids, dense from zero, and the ids looked up one after the other lie
// close together (a node and its fan-outs): those payloads sit in a direct table indexed by the
// payload, in pages made as payloads arrive, so that a look-up is one read near the last one and
// the table never moves. A page is made while the pages hold no more than a few slots per entry;
// other payloads go to a flat open-addressing table (linear probing at most half full, deletion by
// backward shift), where one probe is one cache line.
#pragma once

#include "platform/fpp/fpp_types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <typename T> class FPP_PAYLOAD_INDEX {
public:
    // Callers ask for the same payload several times in a row (one source, many fan-outs): the last
    // answer is kept until the index changes.
    T* find(FPP_PAYLOAD payload) const {
        if (in_direct(payload)) return direct_slot(payload);
        if (payload == m_last.payload) return m_last.object;
        T* found = probe(payload);
        m_last = ENTRY{payload, found};
        return found;
    }

    // The object found by the payload from now on.
    void assign(FPP_PAYLOAD payload, T* object) {
        if (!in_direct(payload) && payload >= 0 && m_direct_pages < direct_page_bound()) add_direct_page(payload);
        if (in_direct(payload)) {
            T*& slot = direct_slot(payload);
            m_direct_count += slot == nullptr;
            slot = object;
            return;
        }
        m_last = ENTRY{};
        hash_assign(payload, object);
    }

    // Forgets the payload when it still finds that object.
    void erase(FPP_PAYLOAD payload, const T* object) {
        if (in_direct(payload)) {
            T*& slot = direct_slot(payload);
            if (slot != object || object == nullptr) return;
            slot = nullptr;
            --m_direct_count;
            return;
        }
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
    static constexpr int PAGE_BITS = 12;
    static constexpr size_t PAGE_SIZE = size_t{1} << PAGE_BITS;
    // Pages the entries may have: a few slots per entry, so that sparse payloads cost no more memory
    // than the hash table would.
    size_t direct_page_bound() const { return (4 * (m_direct_count + m_count)) / PAGE_SIZE + 4; }
    bool in_direct(FPP_PAYLOAD payload) const {
        const uint64_t page = static_cast<uint64_t>(payload) >> PAGE_BITS;
        return payload >= 0 && page < m_direct.size() && m_direct[page] != nullptr;
    }
    T*& direct_slot(FPP_PAYLOAD payload) const {
        return m_direct[static_cast<uint64_t>(payload) >> PAGE_BITS][static_cast<uint64_t>(payload) % PAGE_SIZE];
    }

    // Makes the payload's page, and moves the hash table's entries that the page covers.
    void add_direct_page(FPP_PAYLOAD payload) {
        const size_t page = static_cast<uint64_t>(payload) >> PAGE_BITS;
        if (page >= m_direct.size()) m_direct.resize(std::max(page + 1, m_direct.size() * 2));
        m_direct[page] = std::make_unique<T*[]>(PAGE_SIZE);
        ++m_direct_pages;
        if (m_count == 0) return;
        std::vector<ENTRY> old;
        old.swap(m_slots);
        m_count = 0;
        m_last = ENTRY{};
        for (const ENTRY& entry : old) {
            if (entry.object == nullptr) continue;
            if (in_direct(entry.payload)) {
                direct_slot(entry.payload) = entry.object;
                ++m_direct_count;
            } else {
                hash_assign(entry.payload, entry.object);
            }
        }
    }

    void hash_assign(FPP_PAYLOAD payload, T* object) {
        if ((m_count + 1) * 2 > m_slots.size()) grow();
        size_t slot = home(payload);
        while (m_slots[slot].object != nullptr && m_slots[slot].payload != payload) slot = (slot + 1) & m_mask;
        if (m_slots[slot].object == nullptr) ++m_count;
        m_slots[slot] = ENTRY{payload, object};
    }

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
            if (entry.object != nullptr) hash_assign(entry.payload, entry.object);
    }

    std::vector<std::unique_ptr<T*[]>> m_direct;  // pages by payload / PAGE_SIZE; null: none
    size_t m_direct_pages = 0;
    size_t m_direct_count = 0;
    std::vector<ENTRY> m_slots;
    size_t m_mask = 0;
    int m_bits = 0;
    mutable ENTRY m_last;  // FPP_NO_PAYLOAD: none
    size_t m_count = 0;
};
