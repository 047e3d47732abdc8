/*
 * Checks the lookups that HSSI code makes against placement, time units, the current device and
 * routing nodes. Placement order and node gids are tested on small objects built in place, while
 * the speed grade queries take no device argument and read the one set through
 * dmgr_utility_set_current_device. That setting outlives a test, so the speed grade tests put it
 * back to null before they end.
 */
#include "foundation/hssi_device_queries.h"

#include "platform/dev/dev_device_testing.h"
#include "platform/dtm/dtm_timing_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

TEST(HssiGidXyzLess, OrdersByXThenYThenZ) {
    DYGR_PLACE_INFO positions;
    const struct {
        DEV_GLOBAL_ID gid;
        // Gids count up while positions are mixed, so sorting by gid would give a different order.
        // 11 and 12 tie on x and y and are split by z, 3 against 1; 13 has the same x but y = -2
        // and goes before both, although its z is 9.
        int x, y, z;
    } blocks[] = {{10, 2, 0, 0}, {11, 1, 5, 3}, {12, 1, 5, 1}, {13, 1, -2, 9}, {14, -1, 9, 9}};
    for (const auto& b : blocks)
        dygr_place_info_add_place_block(positions, b.gid, DEV_ELEMENT_ENUM{7}, nullptr, b.x, b.y, b.z);
    std::vector<DEV_GLOBAL_ID> gids = {10, 11, 12, 13, 14};
    std::sort(gids.begin(), gids.end(), hssi_gid_xyz_less(positions));
    EXPECT_EQ(gids, (std::vector<DEV_GLOBAL_ID>{14, 13, 12, 11, 10}));

    const hssi_gid_xyz_less less(positions);
    // std::sort needs a strict order, in which nothing comes before itself.
    EXPECT_FALSE(less(12, 12));
    // A gid without a block has no position to compare, so it ends in an internal error rather
    // than in an arbitrary order.
    EXPECT_INTERNAL_ERROR(less(12, 99), "No placement block for gid 99");
}

// Value and unit are rewritten together in the object passed in. For example 10.3125 Gbps is
// 10312.5 Mbps, halved to 5156.25 MHz. Plain bits per second are left alone although the larger
// data rate units are converted.
TEST(HssiNormalizeBigTime, ByUnit) {
    const struct {
        double value;
        TIME_UNIT unit;
        double expected;
        TIME_UNIT expected_unit;
    } cases[] = {
        {10000, TIME_UNIT_MBPS, 5000, TIME_UNIT_MHZ},  // a data rate becomes half its rate in MHz
        {10.3125, TIME_UNIT_GBPS, 5156.25, TIME_UNIT_MHZ},
        {3000, TIME_UNIT_KBPS, 1.5, TIME_UNIT_MHZ},
        {156250000, TIME_UNIT_HZ, 156.25, TIME_UNIT_MHZ},  // a frequency keeps its size
        {644531.25, TIME_UNIT_KHZ, 644.53125, TIME_UNIT_MHZ},
        {2.5, TIME_UNIT_GHZ, 2500, TIME_UNIT_MHZ},
        {156.25, TIME_UNIT_MHZ, 156.25, TIME_UNIT_MHZ},  // the rest is unchanged
        {100, TIME_UNIT_NS, 100, TIME_UNIT_NS},
        {1000, TIME_UNIT_BPS, 1000, TIME_UNIT_BPS},
    };
    for (const auto& c : cases) {
        BIG_TIME time(c.value, c.unit);
        hssi_normalize_big_time(time);
        EXPECT_EQ(time.get_unit(), c.expected_unit) << c.value << " unit " << c.unit;
        EXPECT_DOUBLE_EQ(time.get_value(), c.expected) << c.value << " unit " << c.unit;
    }
}

// Zero and the empty name stand for no speed grade, and the yes or no queries then answer false.
TEST(HssiSpeedGrade, WithoutDeviceEverythingIsNone) {
    dmgr_utility_set_current_device(nullptr);
    EXPECT_EQ(hssi_get_current_speed_grade(), 0);
    EXPECT_EQ(hssi_get_current_speed_grade_name(), "");
    EXPECT_FALSE(hssi_speed_grade_allows_extended_atx_pll_range());
    EXPECT_FALSE(hssi_speed_grade_is_dash_one(false));
    EXPECT_EQ(hssi_get_current_timing_info(), nullptr);

    DEV_DEVICE bare;  // no basic information
    dmgr_utility_set_current_device(&bare);
    EXPECT_EQ(hssi_get_current_speed_grade(), 0);
    dmgr_utility_set_current_device(nullptr);
}

TEST(HssiSpeedGrade, OfTheCurrentPart) {
    // The answers do not simply follow the size of the grade: dash one holds for 2 and 7 but not
    // for 1, and the extended range is refused at 1 and 18 while the grades between them in this
    // table allow it.
    const struct {
        int speed;
        bool extended_atx;
        bool dash_one;
    } cases[] = {{1, false, false}, {2, true, true},   {3, true, false},  {7, true, true},
                 {8, true, false},  {13, true, false}, {17, true, false}, {18, false, false}};
    // Raised before each build, so the parts run from 401 to 408 and no two share a number.
    int part = 400;
    for (const auto& c : cases) {
        auto device =
            DEV_PART_BUILDER(++part, "SPEED_PART").family(52).speed(c.speed, "-" + std::to_string(c.speed)).build();
        dmgr_utility_set_current_device(device.get());
        EXPECT_EQ(hssi_get_current_speed_grade(), c.speed);
        EXPECT_EQ(hssi_get_current_speed_grade_name(), "-" + std::to_string(c.speed));
        EXPECT_EQ(hssi_speed_grade_allows_extended_atx_pll_range(), c.extended_atx) << c.speed;
        EXPECT_EQ(hssi_speed_grade_is_dash_one(false), c.dash_one) << c.speed;
        // Passing true turns the answer to false for each grade in the table, 2 and 7 included.
        EXPECT_FALSE(hssi_speed_grade_is_dash_one(true)) << c.speed;
    }
    // The generic part has no speed grade whatever its record says.
    auto generic = DEV_PART_BUILDER(DEV_PART_GENERIC, "GENERIC").speed(2).build();
    // Timing information is still answered for the generic part, so having no speed grade must not
    // suppress it.
    dev_device_set_timing_info(*generic, std::make_unique<DTM_TIMING_INFO>());
    dmgr_utility_set_current_device(generic.get());
    EXPECT_EQ(hssi_get_current_speed_grade(), 0);
    EXPECT_EQ(hssi_get_current_timing_info(), generic->get_timing_info());
    dmgr_utility_set_current_device(nullptr);
}

TEST(HssiGetGidOfRrNode, OwnGidThenFirstChildWithOne) {
    FPP_DEVICE device;
    FPP_RR_NODE* parent = FPP_RR_NODE::create(&device, true);
    EXPECT_EQ(hssi_get_gid_of_rr_node(parent), 0xFFFFFFFFu);  // no gid and no children
    EXPECT_EQ(hssi_get_gid_of_rr_node(nullptr), 0xFFFFFFFFu);

    // Left without a payload and added first below, so the search has to pass over it to 41 and
    // stop there, before 42.
    FPP_RR_NODE* without = FPP_RR_NODE::create(&device, true);
    FPP_RR_NODE* first = FPP_RR_NODE::create(&device, true);
    FPP_RR_NODE* second = FPP_RR_NODE::create(&device, true);
    first->set_payload(41);
    second->set_payload(42);
    for (FPP_RR_NODE* child : {without, first, second}) parent->add_child(child);
    EXPECT_EQ(hssi_get_gid_of_rr_node(parent), 41u);

    // The node's own gid wins over its children: the answer changes from 41 to 7 with the children
    // still attached.
    parent->set_payload(7);
    EXPECT_EQ(hssi_get_gid_of_rr_node(parent), 7u);
}
