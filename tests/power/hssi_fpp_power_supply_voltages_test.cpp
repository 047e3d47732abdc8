// What voltage a supply has at a block: the voltage resource a block shares with its region, as the
// cells placed in the region narrow it, and the strip-rail rule of supply 34.
#include "power/hssi_fpp_power_supply.h"

#include "checker/hssi_supply_voltage_provider.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "power/hssi_power_region_resources.h"
#include "tests/power/hssi_power_fixture.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace hssi_fpp_power_supply_voltages_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCEHT = 34;

int code(int mv) { return DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv); }

FPP_VAL voltage(int mv) { return FPP_VAL(HSSI_FPP_POWER_SUPPLY::voltage_symbol(code(mv))); }

// A generated part (one strip, one tile) whose power model is built.
struct POWER_VOLTAGES : ::testing::Test {
    ZB_POWER_PART fx;
    int tx_buf = 0;
    int tile = 0;
    POWER_VOLTAGES() {
        EXPECT_TRUE(fx.create_device());
        tx_buf = static_cast<int>(fx.part->strips[0].channels[0].tx_buf);
        tile = fx.tile_gid(0, 0);
    }
    // A cell placed on the block that accepts only these voltages of the supply.
    FPP_CELL* place_requiring(int block, int supply, std::vector<int> voltages_mv) {
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, fx.module.get());
        std::vector<FPP_VAL> values;
        for (int mv : voltages_mv) values.push_back(voltage(mv));
        cell->add_requirement(FPP_REQUIREMENT(HSSI_FPP_POWER_SUPPLY::supply_symbol(supply), values, 1, 0));
        cell->place(fx.location_of(block));
        return cell;
    }
};

TEST_F(POWER_VOLTAGES, TheVoltageAtABlockIsTheLowestItsRegionStillOffers) {
    // VCCT_GXB_L names the tile's region among its pins: the rail's resource decides.
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCT, tx_buf), code(1030));
    FPP_CELL* cell = place_requiring(static_cast<int>(fx.part->strips[0].channels[3].tx_cgb), VCCT, {1120});
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCT, tx_buf), code(1120));
    cell->unplace();
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCT, tx_buf), code(1030));
    // VCCEHT_L's pin is in the strip region: the tile's allowed voltages decide, lowest first.
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCEHT, tx_buf), code(1200));
    // Outside every tile, with no net in its region, nothing is known.
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCT, static_cast<int>(fx.part->strips[0].ksmm)), 0);
    EXPECT_EQ(fx.power->get_supply_voltage_at_gid(VCCT, -1), 0);
}

// The rule checks below the power layer read the voltages through the provider the feature registers.
TEST_F(POWER_VOLTAGES, TheRuleChecksReadTheCurrentFeaturesVoltages) {
    EXPECT_EQ(hssi_supply_voltage_at_gid(VCCT, tx_buf), code(1030));
    EXPECT_EQ(hssi_supply_voltage_at_gid(VCCEHT, tx_buf), code(1200));
    fx.module.reset();
    fx.power = nullptr;
    EXPECT_EQ(hssi_supply_voltage_at_gid(VCCT, tx_buf), 0) << "no feature, no voltage";
}

TEST_F(POWER_VOLTAGES, AllowedVoltagesAreTheRegionsAvailableValuesElseTheValidOnes) {
    const size_t nets = ACCESS::power_net_map(*fx.power).size();
    const size_t tiles = ACCESS::tile_names(*fx.power).size();
    const size_t tile_regions = ACCESS::tile_region_locations(*fx.power).size();
    std::vector<int> allowed = {1};
    fx.power->allowed_voltages_at_tile(allowed, VCCT, tile);
    EXPECT_EQ(allowed, (std::vector<int>{1030, 1120}));
    place_requiring(tx_buf, VCCT, {1030});
    fx.power->allowed_voltages_at_tile(allowed, VCCT, tile);
    EXPECT_EQ(allowed, std::vector<int>{1030});
    // Cells that agree on nothing leave no value available: every valid voltage is allowed again.
    place_requiring(static_cast<int>(fx.part->strips[0].channels[1].tx_buf), VCCT, {1120});
    fx.power->allowed_voltages_at_tile(allowed, VCCT, tile);
    EXPECT_EQ(allowed, (std::vector<int>{1030, 1120}));
    // A supply no region location of the tile carries, and a gid that is no tile: nothing.
    fx.power->allowed_voltages_at_tile(allowed, 99, tile);
    EXPECT_TRUE(allowed.empty());
    fx.power->allowed_voltages_at_tile(allowed, VCCT, tx_buf);
    EXPECT_TRUE(allowed.empty());
    // Looking up never enters what it does not find.
    EXPECT_EQ(ACCESS::power_net_map(*fx.power).size(), nets);
    EXPECT_EQ(ACCESS::tile_names(*fx.power).size(), tiles);
    EXPECT_EQ(ACCESS::tile_region_locations(*fx.power).size(), tile_regions);
}

TEST_F(POWER_VOLTAGES, TheStripRailTakesTheHigherOfTwoVoltagesUnlessItFeedsAY4440Tile) {
    FPP_RESOURCE* rail = fx.location_of(tx_buf)->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCEHT));
    ASSERT_NE(rail, nullptr);
    struct CASE {
        const char* name;
        std::vector<std::vector<std::string>> fanouts;  // of the records, in key order
        int supply;
        int expected_mv;
    };
    const CASE cases[] = {
        {"no record", {}, VCCEHT, 1200},
        {"only a y4440 tile", {{"y4440c_0"}}, VCCEHT, 1200},
        {"the first record with tiles decides", {{}, {"y4430c_0"}}, VCCEHT, 1800},
        {"y4440 records are passed over", {{"y4440c_0"}, {"y4430c_0", "y4440c_1"}}, VCCEHT, 1800},
        {"a name too short to hold y4440", {{"y44"}}, VCCEHT, 1800},
        {"another supply", {{"y4430c_0"}}, VCCT, 1200},
    };
    for (const CASE& c : cases) {
        ACCESS::power_net_map(*fx.power).clear();
        for (size_t i = 0; i < c.fanouts.size(); ++i)
            ACCESS::power_net_map(*fx.power)["NET_" + std::to_string(i)].m_fanout_tiles = c.fanouts[i];
        EXPECT_EQ(fx.power->voltage_of_resource(c.supply, rail), code(c.expected_mv)) << c.name;
    }
}

TEST_F(POWER_VOLTAGES, AResourceWithNothingLeftFallsBackToTheValidVoltages) {
    FPP_RESOURCE* rail = fx.location_of(tx_buf)->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT));
    place_requiring(tx_buf, VCCT, {1120});
    place_requiring(static_cast<int>(fx.part->strips[0].channels[1].tx_buf), VCCT, {1030});
    EXPECT_EQ(fx.power->voltage_of_resource(VCCT, rail), code(1030));
    // A supply without valid voltages has nothing to fall back to.
    FPP_LOCATION* empty_region = HSSI_POWER_REGION_RESOURCES(*fx.power).power_region_location("NO_VOLTAGES");
    FPP_RESOURCE* none = HSSI_POWER_REGION_RESOURCES(*fx.power).region_supply_resource(77, empty_region);
    EXPECT_TRUE(none->values().empty());
    EXPECT_INTERNAL_ERROR(fx.power->voltage_of_resource(77, none), "!(valid_voltages_in_mv.empty())");
}

}  // namespace

}  // namespace hssi_fpp_power_supply_voltages_test
