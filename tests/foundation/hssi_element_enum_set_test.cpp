/*
 * Checks a hash set of element enums that keeps its keys in a table of slots. insert first makes
 * room, which may rebuild the table, and then probes from the key's home slot; erase only marks a
 * slot as deleted, and searches go past such marks. A rebuild clears the marks, so capacity and
 * deleted count depend on the order of edits. Small tables with chosen keys pin the slot layout,
 * and a long random run compares the behaviour with std::set.
 */
#include "foundation/hssi_element_enum_set.h"

#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <type_traits>
#include <vector>

namespace {

DEV_ELEMENT_ENUM element(unsigned value) { return static_cast<DEV_ELEMENT_ENUM>(value); }

// Collects the keys in the order the iterator gives them, which is slot order and not key order,
// so a direct comparison of the vector depends on the table layout.
std::vector<unsigned> contents(const HSSI_ELEMENT_ENUM_SET& set) {
    std::vector<unsigned> values;
    for (DEV_ELEMENT_ENUM e : set) values.push_back(e);
    return values;
}

}  // namespace

// The set can be moved but not copied, so its arrays have one owner at a time.
static_assert(!std::is_copy_constructible_v<HSSI_ELEMENT_ENUM_SET>);
static_assert(!std::is_copy_assignable_v<HSSI_ELEMENT_ENUM_SET>);
static_assert(std::is_nothrow_move_constructible_v<HSSI_ELEMENT_ENUM_SET>);

TEST(HssiElementEnumSet, CapacityRule) {
    // The pairs fit a table at most three quarters full: 3 keys go in 4 slots and 6 in 8, while a
    // seventh key needs 16. The constructor taking a count must follow the same rule.
    const std::vector<std::pair<uint32_t, uint32_t>> table = {{0, 0}, {1, 2}, {2, 4},  {3, 4},
                                                              {4, 8}, {6, 8}, {7, 16}, {12, 16}};
    for (const auto& [n, capacity] : table) {
        EXPECT_EQ(HSSI_ELEMENT_ENUM_SET::capacity_for(n), capacity) << "n = " << n;
        EXPECT_EQ(HSSI_ELEMENT_ENUM_SET(n).capacity(), capacity) << "n = " << n;
    }
}

TEST(HssiElementEnumSet, EmptySetAnswersWithoutATable) {
    HSSI_ELEMENT_ENUM_SET set;
    ASSERT_EQ(set.capacity(), 0u);
    EXPECT_FALSE(set.contains(element(0)));
    EXPECT_FALSE(set.contains(element(4000)));
    EXPECT_FALSE(set.erase(element(4000)));
    EXPECT_TRUE(contents(set).empty());
    // Probing needs at least one slot, so contains and erase have to answer for a set without a
    // table before they reach find_slot.
    EXPECT_INTERNAL_ERROR(set.find_slot(1), "m_capacity != 0");

    set.insert(element(4000));
    EXPECT_EQ(set.capacity(), 2u);
    set.insert(element(4000));  // reserves for a second key before finding the first
    // The second insert may enlarge the table but must not store the key twice.
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(contents(set), std::vector<unsigned>{4000});
}

TEST(HssiElementEnumSet, EraseLeavesATombstoneThatSearchesPass) {
    // In a table of 4 slots a key's home slot is k & 3: 1, 5 and 9 share slot 1.
    HSSI_ELEMENT_ENUM_SET set;
    for (unsigned k : {1u, 5u, 9u}) set.insert(element(k));
    ASSERT_EQ(set.capacity(), 4u);
    EXPECT_EQ(set.find_slot(1), 1u);
    EXPECT_EQ(set.find_slot(5), 2u);
    EXPECT_EQ(set.find_slot(9), 0u);  // 1, then 1 + 1, then 2 + 2 wrapped

    // If erasing 1 made slot 1 look never used, the searches for 5 and 9 would stop there, since
    // both begin at slot 1.
    EXPECT_TRUE(set.erase(element(1)));
    EXPECT_FALSE(set.erase(element(1)));
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.deleted_count(), 1u);
    EXPECT_TRUE(set.is_slot_deleted(1));
    EXPECT_FALSE(set.is_slot_in_use(1));
    EXPECT_FALSE(set.contains(element(1)));
    EXPECT_TRUE(set.contains(element(5)));
    EXPECT_TRUE(set.contains(element(9)));
    EXPECT_EQ(contents(set), (std::vector<unsigned>{9, 5}));  // slot order
}

TEST(HssiElementEnumSet, ReinsertTakesANeverUsedSlotUntilARebuild) {
    // 16 slots: home slot is 5k & 15, so 0 and 16 share slot 0.
    HSSI_ELEMENT_ENUM_SET set(12);
    set.insert(element(0));
    // Key 16 also starts at slot 0, as 5 x 16 = 80 and 80 & 15 = 0, and moves on to slot 1.
    set.insert(element(16));
    ASSERT_EQ(set.find_slot(16), 1u);
    ASSERT_TRUE(set.erase(element(0)));

    // One deleted slot in 16 is too few for a rebuild, as 8 x 1 is less than 16, so the key is
    // placed by probing slots 0, 1 and 3.
    set.insert(element(0));
    EXPECT_EQ(set.capacity(), 16u);
    EXPECT_EQ(set.find_slot(0), 3u);  // past the tombstone at 0 and the key at 1
    EXPECT_TRUE(set.is_slot_deleted(0));
    EXPECT_EQ(set.deleted_count(), 1u);
    EXPECT_EQ(set.size(), 2u);
}

TEST(HssiElementEnumSet, TombstonesForceARebuildThatMayShrink) {
    HSSI_ELEMENT_ENUM_SET set(4);
    ASSERT_EQ(set.capacity(), 8u);
    set.insert(element(1));
    set.insert(element(2));
    ASSERT_TRUE(set.erase(element(1)));

    set.insert(element(3));  // 8 x 1 deleted >= 8 slots: rebuilt for 2 keys
    // Two keys need only 4 slots, so the rebuild goes below the 8 the set was constructed with.
    EXPECT_EQ(set.capacity(), 4u);
    EXPECT_EQ(set.deleted_count(), 0u);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_FALSE(set.contains(element(1)));
    EXPECT_TRUE(set.contains(element(2)));
    EXPECT_TRUE(set.contains(element(3)));
}

TEST(HssiElementEnumSet, ReserveKeepsOrRebuilds) {
    HSSI_ELEMENT_ENUM_SET set(4);
    for (unsigned k : {10u, 20u, 30u}) set.insert(element(k));
    // The result says whether the table was rebuilt, not whether there is room.
    EXPECT_FALSE(set.reserve(6));  // needs 8 slots, has 8
    EXPECT_EQ(set.capacity(), 8u);
    EXPECT_TRUE(set.reserve(7));  // needs 10
    EXPECT_EQ(set.capacity(), 16u);
    EXPECT_EQ(contents(set).size(), 3u);
    for (unsigned k : {10u, 20u, 30u}) EXPECT_TRUE(set.contains(element(k))) << k;
}

// Both ends of the 16-bit range must be storable, so neither value can serve as the mark of an
// empty slot.
TEST(HssiElementEnumSet, ExtremeKeysAreOrdinary) {
    HSSI_ELEMENT_ENUM_SET set;
    set.insert(element(65535));
    set.insert(element(0));
    EXPECT_TRUE(set.contains(element(0)));
    EXPECT_TRUE(set.contains(element(65535)));
    EXPECT_FALSE(set.contains(element(1)));
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.erase(element(65535)));
    EXPECT_EQ(contents(set), std::vector<unsigned>{0});
}

TEST(HssiElementEnumSet, AgreesWithAnOrderedSetOverRandomEdits) {
    // The fixed seed repeats the same edits in each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    HSSI_ELEMENT_ENUM_SET set;
    std::set<unsigned> model;
    for (int step = 0; step < 4000; ++step) {
        // At most 299 x 219 = 65481, which still fits 16 bits. With only 300 possible keys, the
        // 4000 steps also cover repeated inserts.
        const unsigned key = random() % 300 * 219;  // spread over the 16-bit range
        if (random() % 3 == 0) {
            EXPECT_EQ(set.erase(element(key)), model.erase(key) == 1);
        } else {
            set.insert(element(key));
            model.insert(key);
            // Checked in this branch only, since erase adds marks without rebuilding and may pass
            // the limit until the next insertion.
            ASSERT_LT(8 * set.deleted_count(), set.capacity());  // an insertion clears piled-up tombstones
        }
        ASSERT_EQ(set.size(), model.size());
    }
    for (unsigned key = 0; key < 300 * 219; key += 219) EXPECT_EQ(set.contains(element(key)), model.count(key) == 1);
    std::vector<unsigned> values = contents(set);
    EXPECT_EQ(std::set<unsigned>(values.begin(), values.end()), model);
    // The std::set built from the values hides repeats, so the count is compared as well, to catch
    // a key that the iteration gives twice.
    EXPECT_EQ(values.size(), model.size());
}

TEST(HssiElementEnumSet, MovesOwnership) {
    HSSI_ELEMENT_ENUM_SET a;
    a.insert(element(312));
    a.insert(element(3537));
    HSSI_ELEMENT_ENUM_SET b(std::move(a));
    EXPECT_EQ(a.capacity(), 0u);  // NOLINT(bugprone-use-after-move): moved-from is empty
    // The source is back in the state without a table and can still be asked for keys.
    EXPECT_FALSE(a.contains(element(312)));
    EXPECT_TRUE(b.contains(element(3537)));

    HSSI_ELEMENT_ENUM_SET c(1);
    c.insert(element(9));
    c = std::move(b);  // c's own arrays are freed
    EXPECT_EQ(c.size(), 2u);
    EXPECT_FALSE(c.contains(element(9)));
    EXPECT_TRUE(c.contains(element(312)));
    EXPECT_EQ(b.size(), 0u);  // NOLINT(bugprone-use-after-move)
}
