// The ZB power model that create_device builds: tiles named by the design intent, the strip
// regions, and the power-region locations and records of the package's power nets.
#include "power/hssi_fpp_power_supply.h"

#include "entry/hssi_module_factory.h"
#include "platform/dbcm/dbcm_bundle_testing.h"
#include "platform/dbcm/dbcm_device_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module_testing.h"
#include "tests/power/hssi_power_fixture.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hssi_fpp_power_supply_zb_device_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;

// Keeps the order of the locations, so comparing its result also checks the order in which they
// were attached to a tile.
std::vector<std::string> names_of(const std::vector<FPP_LOCATION*>& locations) {
    std::vector<std::string> names;
    for (const FPP_LOCATION* location : locations) names.push_back(location->name());
    return names;
}

// Two strips of two tiles each: A, B on the left (regions 1, 2), C, D on the right (3, 4).
struct ZB_NETS : ::testing::Test {
    // Must stay the first member: members are initialised in declaration order, and the tile names
    // and the power reference below are taken from it. The names are available before
    // create_device runs, so a test can use them in its package.
    ZB_POWER_PART fx{12, 2};
    std::string a = fx.tile_name(0, 0);
    std::string b = fx.tile_name(0, 1);
    std::string c = fx.tile_name(1, 0);
    HSSI_FPP_POWER_SUPPLY& power = *fx.power;

    // One flag stands for one pair of region and supply, so a supply enabled in region 1 says
    // nothing about region 2.
    bool enabled(int region, int supply) const {
        return ACCESS::enabled_region_supplies(power)[hssi_region_supply_bit(region, supply)];
    }
    // Counts the set flags of the whole model. Together with enabled() it shows that no pair
    // beyond the expected ones was switched on.
    size_t enabled_count() const {
        return static_cast<size_t>(std::count(ACCESS::enabled_region_supplies(power).begin(),
                                              ACCESS::enabled_region_supplies(power).end(), true));
    }
};

TEST_F(ZB_NETS, ANetGetsOneLocationPerSupplyNamedBaseThenBase_N) {
    // Three rows give two locations. The VCCR row of a creates N, the VCCR row of b joins it, and
    // the VCCT row of a creates N_1. The base name N comes from the last field, not from net_n.
    // The package has to be set before create_device, which reads it.
    fx.set_package(
        {{"net_n", {{"P0", VCCR, 1}, {"P1", 7, 2}}, {{a, "VCCR_GXB"}, {b, "VCCR_GXB"}, {a, "VCCT_GXB"}}, "N"}});
    ASSERT_TRUE(fx.create_device());
    const std::vector<std::string> lines = fx.take_debug_lines();
    // Two rows carry VCCR_GXB but its line appears once, so the line belongs to the supply of a
    // net and not to the row.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEv supply VCCR_GXB"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEv supply VCCT_GXB"), 1);

    ASSERT_EQ(ACCESS::power_net_map(power).size(), 2u);
    const HSSI_POWER_NET& n = ACCESS::power_net_map(power).at("N");
    EXPECT_EQ(n.m_location, fx.fpp_device.get_location("N"));
    EXPECT_EQ(n.m_power_supply, VCCR);
    // The pin supply of the first location comes from the pins, while a further location such as
    // N_1 records its own. P1 has supply 7, which appears in neither record.
    EXPECT_EQ(n.m_pin_power_supply, VCCR);  // the first pin's supply
    EXPECT_EQ(n.m_src_pins, (std::vector<std::string>{"P0", "P1"}));
    EXPECT_EQ(n.m_pin_power_regions, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(n.m_fanout_tiles, (std::vector<std::string>{a, b}));
    EXPECT_EQ(n.m_io_bank, nullptr);
    EXPECT_EQ(n.m_voltage, 0);
    const HSSI_POWER_NET& n1 = ACCESS::power_net_map(power).at("N_1");
    EXPECT_EQ(n1.m_power_supply, VCCT);
    EXPECT_EQ(n1.m_pin_power_supply, VCCT);  // its own supply
    // Both records repeat the pins and pin regions of the whole net; just the fan-out tiles are
    // split by supply.
    EXPECT_EQ(n1.m_src_pins, n.m_src_pins);
    EXPECT_EQ(n1.m_pin_power_regions, n.m_pin_power_regions);
    EXPECT_EQ(n1.m_fanout_tiles, std::vector<std::string>{a});
    EXPECT_NE(n1.m_location->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT)), nullptr);

    EXPECT_EQ(names_of(ACCESS::tile_region_locations(power).at(a)), (std::vector<std::string>{"N", "N_1"}));
    EXPECT_EQ(names_of(ACCESS::tile_region_locations(power).at(b)), std::vector<std::string>{"N"});
    // Regions 3 and 4 are absent because no row of this package names a tile on the right side.
    EXPECT_EQ(ACCESS::region_names(power), (std::map<int, std::string>{{1, a}, {2, b}}));
    EXPECT_EQ(ACCESS::modelled_supplies(power), (std::set<int>{VCCT, VCCR}));
    // The three rows are three distinct pairs of region and supply, hence the count of 3.
    EXPECT_TRUE(enabled(1, VCCR) && enabled(2, VCCR) && enabled(1, VCCT));
    EXPECT_EQ(enabled_count(), 3u);
}

TEST_F(ZB_NETS, ARowJoinsTheLocationOfItsSupply) {
    // This net has no base name, so its own name M is used. The third row returns to the VCCR
    // location after a VCCT row came between: the match is by supply, not by neighbouring rows.
    fx.set_package({{"M", {}, {{a, "VCCR_GXB"}, {b, "VCCT_GXB"}, {c, "VCCR_GXB"}}}});
    ASSERT_TRUE(fx.create_device());
    ASSERT_EQ(ACCESS::power_net_map(power).size(), 2u);
    EXPECT_EQ(ACCESS::power_net_map(power).at("M").m_fanout_tiles, (std::vector<std::string>{a, c}));
    EXPECT_EQ(ACCESS::power_net_map(power).at("M_1").m_fanout_tiles, std::vector<std::string>{b});
    // With no pin to take a supply from, the first record holds -1 and does not fall back on the
    // supply of its rows.
    EXPECT_EQ(ACCESS::power_net_map(power).at("M").m_pin_power_supply, -1);  // a net without pins
    EXPECT_EQ(names_of(ACCESS::tile_region_locations(power).at(c)), std::vector<std::string>{"M"});
}

TEST_F(ZB_NETS, RowsThatDoNotFitArePassedOverAndSupplies0_1_85EndTheNet) {
    // Supplies 0, 1 and 85 end the net at their row, keeping what came before: STOP_LATER keeps
    // tile a and loses b, while STOP_FIRST and STOP_ZERO end before creating anything. A row that
    // does not fit is skipped alone, so PASS_OVER still reaches its fourth row.
    fx.set_package({
        {"STOP_FIRST", {}, {{a, "85"}, {a, "VCCR_GXB"}}},
        {"STOP_LATER", {}, {{a, "VCCT_GXB"}, {b, "1"}, {b, "VCCT_GXB"}}},
        {"STOP_ZERO", {}, {{c, "0"}, {c, "VCCT_GXB"}}},
        {"PASS_OVER",
         {},
         {{"0", "VCCH_GXB"},             // region 0
          {"XCVR_STRIP_L", "VCCH_GXB"},  // a region that is no tile
          {a, "NO_SUCH_SUPPLY"},         // a supply the translator does not know
          {b, "VCCH_GXB"}}},
    });
    ASSERT_TRUE(fx.create_device());
    EXPECT_EQ(ACCESS::power_net_map(power).count("STOP_FIRST"), 0u);
    // The ended net leaves no location in the device either, not just no record.
    EXPECT_EQ(fx.fpp_device.get_location("STOP_FIRST"), nullptr);
    EXPECT_EQ(ACCESS::power_net_map(power).at("STOP_LATER").m_fanout_tiles, std::vector<std::string>{a});
    EXPECT_EQ(ACCESS::power_net_map(power).count("STOP_ZERO"), 0u);
    EXPECT_EQ(ACCESS::power_net_map(power).at("PASS_OVER").m_fanout_tiles, std::vector<std::string>{b});
    EXPECT_EQ(ACCESS::power_net_map(power).size(), 2u);
    // VCCR is missing because its one row stands behind the 85 of STOP_FIRST. The two flags
    // counted next are VCCT in the region of a and VCCH in the region of b.
    EXPECT_EQ(ACCESS::modelled_supplies(power), (std::set<int>{VCCT, VCCH}));
    EXPECT_EQ(enabled_count(), 2u);
}

TEST_F(ZB_NETS, NetsSharingABaseNameShareTheirLocationsAndTheLaterRecordWins) {
    // Records are keyed by location name, so the second net replaces the record of the first and
    // the fan-out shrinks to b. The location itself is found again and reused, and tile a stays
    // linked to it, so the record and the tile map differ on purpose here.
    fx.set_package({{"first", {}, {{a, "VCCR_GXB"}}, "SHARED"}, {"second", {}, {{b, "VCCR_GXB"}}, "SHARED"}});
    ASSERT_TRUE(fx.create_device());
    ASSERT_EQ(ACCESS::power_net_map(power).size(), 1u);
    EXPECT_EQ(ACCESS::power_net_map(power).at("SHARED").m_fanout_tiles, std::vector<std::string>{b});
    FPP_LOCATION* shared = fx.fpp_device.get_location("SHARED");
    EXPECT_EQ(ACCESS::tile_region_locations(power).at(a), std::vector<FPP_LOCATION*>{shared});
    EXPECT_EQ(ACCESS::tile_region_locations(power).at(b), std::vector<FPP_LOCATION*>{shared});
    // Both rows carry VCCR, so the shared location holds one resource and not one per net.
    EXPECT_EQ(shared->resources().size(), 1u);
}

TEST_F(ZB_NETS, APackageWithoutNetsStillNamesTilesAndStrips) {
    // Tile names, tile gids and strip regions come from the device and its design intent, so they
    // are complete without a net. What is derived from net rows stays empty.
    fx.set_package({});
    ASSERT_TRUE(fx.create_device());
    EXPECT_EQ(ACCESS::tile_names(power).size(), 4u);
    EXPECT_EQ(ACCESS::tile_gids(power).at(c), fx.tile_gid(1, 0));
    EXPECT_EQ(ACCESS::region_strips(power), (std::map<std::string, int>{{"XCVR_STRIP_L", 0}, {"XCVR_STRIP_R", 1}}));
    EXPECT_TRUE(ACCESS::power_net_map(power).empty());
    EXPECT_TRUE(ACCESS::modelled_supplies(power).empty());
    EXPECT_TRUE(ACCESS::used_supplies(power).none());
    EXPECT_TRUE(fx.fpp_device.get_locations(ACCESS::power_region_symbol(power)).empty());
    EXPECT_EQ(enabled_count(), 0u);
}

TEST(ZbPowerModel, TilesOnOneStripGiveOnlyRegion17) {
    ZB_POWER_PART fx(12, 1);
    ASSERT_TRUE(fx.create_device());
    // The strip map follows the tiles present: with a single strip there is no XCVR_STRIP_R entry,
    // which the part with two strips does have.
    EXPECT_EQ(ACCESS::region_strips(*fx.power), (std::map<std::string, int>{{"XCVR_STRIP_L", 0}}));
}

TEST_F(ZB_NETS, DeviceDataFaultsAreInternalErrors) {
    // The first build has to succeed, so that the errors below come from the data changed
    // afterwards. Each case then calls create_device again on the same feature.
    ASSERT_TRUE(fx.create_device());
    // More than five supplies on one net.
    fx.set_package({{"BIG", {}, {{a, "40"}, {a, "41"}, {a, "42"}, {a, "43"}, {a, "44"}, {a, "45"}}}});
    EXPECT_INTERNAL_ERROR(power.create_device(),
                          "Device data fault: package net BIG carries more than 5 power supplies");

    // A tile whose name the region translator does not know.
    const DYGR_PLACE_BLOCK* tile =
        fx.part->device.place_info().get_place_block(static_cast<DEV_GLOBAL_ID>(fx.tile_gid(0, 0)));
    // Gives the tile at these coordinates a new name. The row then matches a tile, but the region
    // lookup returns -1, which is reported and not skipped as an unknown region name would be.
    dbcm_device_add_instance(*fx.part->design_intent, tile->get_x(), tile->get_y(), tile->get_z(), "UNREGIONED_TILE");
    fx.set_package({{"NET", {}, {{"UNREGIONED_TILE", "VCCR_GXB"}}}});
    EXPECT_INTERNAL_ERROR(power.create_device(), "Device data fault: power region -1 or power supply 32 of a package "
                                                 "net row is outside the power model");

    // A tile without a design-intent instance.
    DBCM_DEVICE empty;
    // The empty device has no instance at the coordinates of a tile. It is a local object, so the
    // bundle is pointed back to null before it goes out of scope, and that null is also the last
    // case.
    dbcm_bundle_set_device(*DBCM_BUNDLE_SINGLETON::get_bundle(), &empty);
    EXPECT_INTERNAL_ERROR(power.create_device(), "dbcm_dev->instance_exists(x, y, z)");
    dbcm_bundle_set_device(*DBCM_BUNDLE_SINGLETON::get_bundle(), nullptr);
    EXPECT_INTERNAL_ERROR(power.create_device(), "dbcm_dev != NULL");
}

TEST(ZbPowerModel, TheZbModuleBuildsThePowerModelOfAGeneratedPart) {
    // Two strips of 12 channels: two tiles per side, four package nets per side.
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZB;
    shape.strips = 2;
    shape.channels_per_strip = 12;
    auto part = synth_make_xcvr_device(shape);
    part->make_current();
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    // Builds the feature through the module factory, the other way in from the fixture. The module
    // must be given its FPP device, design and database device before create_device uses them.
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(54)));
    ASSERT_NE(module, nullptr);
    pcc_module_set_fpp_device(*module, &fpp_device);
    pcc_module_set_fpp_design(*module, &fpp_design);
    pcc_module_set_dev_device(*module, &part->device.device());
    ASSERT_TRUE(module->create_device());

    // The test holds no feature of its own; it reaches the one made with the module through the
    // current-power-supply pointer.
    const HSSI_FPP_POWER_SUPPLY* power = hssi_current_power_supply();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(ACCESS::tile_names(*power).size(), 4u);
    EXPECT_EQ(ACCESS::region_strips(*power).size(), 2u);
    // Four nets on each of two sides, with one supply each, give 8 locations and 8 records. The
    // supplies repeat from side to side, so the set below has 4 entries.
    EXPECT_EQ(fpp_device.get_locations(ACCESS::power_region_symbol(*power)).size(), 8u);
    EXPECT_EQ(ACCESS::power_net_map(*power).size(), 8u);
    EXPECT_EQ(ACCESS::modelled_supplies(*power), (std::set<int>{30, 32, 33, 34}));
    EXPECT_EQ(ACCESS::region_names(*power).size(), 4u);
    size_t links = 0;
    for (const auto& [region, blocks] : ACCESS::region_location_blocks(*power)) links += blocks.size();
    // Per channel: TX buffer 3 supplies, RX buffer 3, CDR PLL 1, TX CGB 1; per three channels: LC
    // PLL 2, fPLL 1, master CGB 1; per strip the PMA_AUX and PM_UC blocks draw VCCEHT.
    EXPECT_EQ(links, 2u * (12 * (3 + 3 + 1 + 1) + 4 * (2 + 1 + 1) + 2));
    const HSSI_POWER_NET& vcct_right = ACCESS::power_net_map(*power).at("VCCT_GXB_R");
    EXPECT_EQ(vcct_right.m_fanout_tiles, (std::vector<std::string>{"y4430c_R0", "y4430c_R1"}));
    EXPECT_EQ(vcct_right.m_pin_power_regions, (std::vector<int32_t>{3, 4}));
    // Takes the last channel of the right strip and compares resource pointers, not values: the
    // block and its power region hold the same resource object, so a voltage narrowed through one
    // is narrowed for the other.
    const FPP_LOCATION* tx_buf = fpp_device.get_location_by_payload(part->strips[1].channels[11].tx_buf);
    EXPECT_EQ(tx_buf->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(30)),
              vcct_right.m_location->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(30)));
}

}  // namespace

}  // namespace hssi_fpp_power_supply_zb_device_test
