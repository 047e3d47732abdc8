// A small open-addressing hash set of device element values: one key array and one
// two-bit status bitmap, no allocation per key. Built for a few element types and cheap
// membership tests.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

class HSSI_ELEMENT_ENUM_SET {
public:
    explicit HSSI_ELEMENT_ENUM_SET(uint32_t n = 0);
    ~HSSI_ELEMENT_ENUM_SET();
    HSSI_ELEMENT_ENUM_SET(HSSI_ELEMENT_ENUM_SET&& other) noexcept;
    HSSI_ELEMENT_ENUM_SET& operator=(HSSI_ELEMENT_ENUM_SET&& other) noexcept;
    HSSI_ELEMENT_ENUM_SET(const HSSI_ELEMENT_ENUM_SET&) = delete;
    HSSI_ELEMENT_ENUM_SET& operator=(const HSSI_ELEMENT_ENUM_SET&) = delete;

    // The slot holding `key`, or the first never-used slot on its probe path.
    // Requires an allocated table.
    uint32_t find_slot(uint16_t key) const;
    // Makes room for n keys; true when the table was rebuilt.
    bool reserve(uint32_t n);

    void insert(DEV_ELEMENT_ENUM element);
    bool erase(DEV_ELEMENT_ENUM element);
    bool contains(DEV_ELEMENT_ENUM element) const;

    uint32_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t deleted_count() const { return m_deleted; }
    // Slot states; a slot outside the table is neither.
    bool is_slot_in_use(uint32_t slot) const { return slot < m_capacity && (status_bits(slot) & IN_USE) != 0; }
    bool is_slot_deleted(uint32_t slot) const { return slot < m_capacity && (status_bits(slot) & DELETED) != 0; }

    // Visits the in-use slots in slot-index order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DEV_ELEMENT_ENUM;
        using difference_type = std::ptrdiff_t;
        using pointer = const DEV_ELEMENT_ENUM*;
        using reference = DEV_ELEMENT_ENUM;

        const_iterator() = default;
        DEV_ELEMENT_ENUM operator*() const { return static_cast<DEV_ELEMENT_ENUM>(m_set->m_keys[m_slot]); }
        const_iterator& operator++() {
            m_slot = m_set->next_in_use(m_slot + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++*this;
            return previous;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_slot == b.m_slot; }

    private:
        friend class HSSI_ELEMENT_ENUM_SET;
        const_iterator(const HSSI_ELEMENT_ENUM_SET* set, uint32_t slot) : m_set(set), m_slot(slot) {}
        const HSSI_ELEMENT_ENUM_SET* m_set = nullptr;
        uint32_t m_slot = 0;
    };
    const_iterator begin() const { return const_iterator(this, next_in_use(0)); }
    const_iterator end() const { return const_iterator(this, m_capacity); }

    // Slots needed for n keys: the power of two at least (4n + 2) / 3 (0 for n = 0).
    static uint32_t capacity_for(uint32_t n);

private:
    static constexpr uint8_t IN_USE = 1;
    static constexpr uint8_t DELETED = 2;

    uint8_t status_bits(uint32_t slot) const { return (m_status[slot / 4] >> (2 * (slot % 4))) & 3; }
    void set_status_bits(uint32_t slot, uint8_t bits);
    uint32_t next_in_use(uint32_t slot) const;
    void release();

    // Field order and widths are part of the set's layout.
    uint16_t* m_keys = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    uint8_t* m_status = nullptr;
    uint32_t m_deleted = 0;
};
