/*
 * Implements the hash set with triangular probing over a power-of-two table. Insertion first calls
 * reserve, which rebuilds the table when it is too small or holds too many deleted slots;
 * find_slot then relies on the free slots this leaves. Erasing only marks a slot, and a rebuild is
 * what clears the marks.
 */
#include "foundation/hssi_element_enum_set.h"

#include "foundation/hssi_assert.h"

#include <utility>

namespace {
// Rounds 4n / 3 up, which keeps the table at most three quarters full: 3 keys need 4 slots, 4 keys
// need 6.
uint32_t keys_needed(uint32_t n) { return (4 * n + 2) / 3; }
uint32_t status_bytes(uint32_t capacity) { return (2 * capacity + 7) / 8; }
}  // namespace

uint32_t HSSI_ELEMENT_ENUM_SET::capacity_for(uint32_t n) {
    // The shifts copy the highest set bit into every lower one, so adding 1 gives a power of two.
    // For n = 4, 6 - 1 = 5 becomes 7, and the result is 8.
    uint32_t c = keys_needed(n) - 1;  // wraps to all ones for n = 0, so the result is 0
    c |= c >> 1;
    c |= c >> 2;
    c |= c >> 4;
    c |= c >> 8;
    c |= c >> 16;
    return c + 1;
}

HSSI_ELEMENT_ENUM_SET::HSSI_ELEMENT_ENUM_SET(uint32_t n) : m_capacity(capacity_for(n)) {
    if (m_capacity == 0) return;
    m_keys = new uint16_t[m_capacity];
    // The parentheses zero the bitmap, marking every slot never used. The keys stay uninitialized,
    // so a key may be read only when its slot is in use.
    m_status = new uint8_t[status_bytes(m_capacity)]();
}

HSSI_ELEMENT_ENUM_SET::~HSSI_ELEMENT_ENUM_SET() { release(); }

HSSI_ELEMENT_ENUM_SET::HSSI_ELEMENT_ENUM_SET(HSSI_ELEMENT_ENUM_SET&& other) noexcept
    : m_keys(std::exchange(other.m_keys, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_status(std::exchange(other.m_status, nullptr)),
      m_deleted(std::exchange(other.m_deleted, 0)) {}

HSSI_ELEMENT_ENUM_SET& HSSI_ELEMENT_ENUM_SET::operator=(HSSI_ELEMENT_ENUM_SET&& other) noexcept {
    if (this != &other) {
        release();
        m_keys = std::exchange(other.m_keys, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_status = std::exchange(other.m_status, nullptr);
        m_deleted = std::exchange(other.m_deleted, 0);
    }
    return *this;
}

// Leaves size and capacity as they were, so a caller that keeps the object must set them next, as
// move assignment does.
void HSSI_ELEMENT_ENUM_SET::release() {
    delete[] m_keys;
    delete[] m_status;
    m_keys = nullptr;
    m_status = nullptr;
}

void HSSI_ELEMENT_ENUM_SET::set_status_bits(uint32_t slot, uint8_t bits) {
    const uint32_t shift = 2 * (slot % 4);
    uint8_t& byte = m_status[slot / 4];
    // Replaces both bits, so marking a slot deleted also clears its in-use bit. Slot 5 is bits 2
    // and 3 of byte 1.
    byte = static_cast<uint8_t>((byte & ~(3u << shift)) | (static_cast<uint32_t>(bits) << shift));
}

uint32_t HSSI_ELEMENT_ENUM_SET::next_in_use(uint32_t slot) const {
    while (slot < m_capacity && (status_bits(slot) & IN_USE) == 0) ++slot;
    return slot;
}

uint32_t HSSI_ELEMENT_ENUM_SET::find_slot(uint16_t key) const {
    HSSI_ASSERT(m_capacity != 0);
    const uint32_t mask = m_capacity - 1;
    uint32_t h = (static_cast<uint32_t>(key) * 37) & mask;
    // Triangular steps visit every slot of a power-of-two table, and the load rule keeps a
    // never-used slot, so the walk ends.
    for (uint32_t j = 1;; ++j) {
        const uint8_t bits = status_bits(h);
        if (bits == 0) return h;
        // A deleted slot fails this test and the walk goes on, since the key may lie further along
        // its path.
        if ((bits & IN_USE) != 0 && m_keys[h] == key) return h;
        h = (h + j) & mask;
    }
}

bool HSSI_ELEMENT_ENUM_SET::reserve(uint32_t n) {
    // Rebuilds once an eighth of the slots are deleted: one in a table of 8, two in a table of 16.
    // An unallocated table fails the second test, so it always reports a rebuild.
    if (keys_needed(n) <= m_capacity && 8 * m_deleted < m_capacity) return false;
    HSSI_ELEMENT_ENUM_SET rebuilt(n);
    for (uint32_t slot = 0; slot < m_capacity; ++slot)
        if (is_slot_in_use(slot)) rebuilt.insert(static_cast<DEV_ELEMENT_ENUM>(m_keys[slot]));
    *this = std::move(rebuilt);
    return true;
}

void HSSI_ELEMENT_ENUM_SET::insert(DEV_ELEMENT_ENUM element) {
    // Runs before the duplicate test, so even inserting a present key can rebuild the table and
    // make iterators stale.
    reserve(m_size + 1);
    const uint16_t key = static_cast<uint16_t>(element);
    const uint32_t slot = find_slot(key);
    if ((status_bits(slot) & IN_USE) != 0) return;
    set_status_bits(slot, IN_USE);
    m_keys[slot] = key;
    ++m_size;
}

bool HSSI_ELEMENT_ENUM_SET::erase(DEV_ELEMENT_ENUM element) {
    // Also covers an unallocated table, which find_slot does not accept.
    if (m_size == 0) return false;
    const uint32_t slot = find_slot(static_cast<uint16_t>(element));
    if (!is_slot_in_use(slot)) return false;
    // Marking the slot never used would cut the probe paths that pass through it and hide other
    // keys.
    set_status_bits(slot, DELETED);
    --m_size;
    ++m_deleted;
    return true;
}

bool HSSI_ELEMENT_ENUM_SET::contains(DEV_ELEMENT_ENUM element) const {
    // A set that never held a key has no table to probe.
    if (m_capacity == 0 || m_size == 0) return false;
    return is_slot_in_use(find_slot(static_cast<uint16_t>(element)));
}
