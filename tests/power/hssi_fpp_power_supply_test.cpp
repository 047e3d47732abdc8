// The power-supply feature's model: the current-power-supply pointer, its symbols, the tile type of
// each family, the tile and strip of a block, the ZC settings, what reset_model keeps and the switches
// read once per process.
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"
#include "power/hssi_sort_gids_by_xyz.h"

#include "modules/hssi_feature_context.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_device.h"
#include "tests/power/hssi_power_fixture.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/hssi_power_process_state_test_access.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

// The pointer under test is shared by the whole process, so this body needs a start with no
// feature alive. Construction overwrites whatever was published, and destruction sets null without
// comparing, so destroying one object does not bring an older one back.
TEST(HssiFppPowerSupply, ConstructionPublishesAndAnyDestructionClearsTheCurrentPowerSupply) {
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
    auto first = std::make_unique<HSSI_FPP_POWER_SUPPLY_ZC>();
    EXPECT_EQ(hssi_current_power_supply(), first.get());
    auto second = std::make_unique<HSSI_FPP_POWER_SUPPLY_ZC>();  // the ZC module's second feature list
    EXPECT_EQ(hssi_current_power_supply(), second.get());
    second.reset();
    EXPECT_EQ(hssi_current_power_supply(), nullptr);  // the first is alive but no longer current

    // Sets up the other half of the rule: the third object is current while the first is still
    // alive, so destroying the first shows that a live, current feature can lose its publication.
    auto third = std::make_unique<HSSI_FPP_POWER_SUPPLY_ZE>();
    EXPECT_EQ(hssi_current_power_supply(), third.get());
    first.reset();  // not the current one: the pointer is cleared all the same
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
}

// A switch keeps the answer of its first read for the process; the ZB and ZC hooks read theirs apart.
TEST(HssiFppPowerSupply, SwitchesAreReadAtTheirFirstUseOnly) {
    // The order of set and read matters here. ZB reads while the option is off and stays false
    // after the change to on; ZC reads for the first time after the change and gets true from the
    // same option.
    cfg_set_value("hssi_fpp_power_supply_pm_uc_power_down", "off");
    EXPECT_FALSE(HSSI_POWER_PROCESS_STATE::zb_pm_uc_power_down());
    cfg_set_value("hssi_fpp_power_supply_pm_uc_power_down", "on");
    EXPECT_FALSE(HSSI_POWER_PROCESS_STATE::zb_pm_uc_power_down());
    EXPECT_TRUE(HSSI_POWER_PROCESS_STATE::zc_pm_uc_power_down());
    // The report flag is consumed by taking it: the first call gets true and the second false,
    // until the process state is reset.
    EXPECT_TRUE(HSSI_POWER_PROCESS_STATE::take_power_net_report());
    EXPECT_FALSE(HSSI_POWER_PROCESS_STATE::take_power_net_report());

    // The reset drops the kept answers but not the option, which is still on, so the next ZB read
    // gives true where it gave false before.
    HSSI_POWER_PROCESS_STATE_TEST_ACCESS::reset();
    EXPECT_TRUE(HSSI_POWER_PROCESS_STATE::zb_pm_uc_power_down());
    EXPECT_TRUE(HSSI_POWER_PROCESS_STATE::take_power_net_report());
}

TEST(HssiFppPowerSupply, SupplyAndVoltageSymbolsAreNamedByTheDatabase) {
    // Supply 30 gets its name here because the symbol text comes from the translator. An in-range
    // supply with no name falls back to its decimal number, and 772 is the last index accepted:
    // 773 and -1 give the null symbol.
    dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(30), "VCCT_GXB");
    EXPECT_STREQ(HSSI_FPP_POWER_SUPPLY::supply_symbol(30).cname(), "VCCT_GXB");
    EXPECT_STREQ(HSSI_FPP_POWER_SUPPLY::supply_symbol(772).cname(), "772");  // an unnamed supply
    EXPECT_TRUE(HSSI_FPP_POWER_SUPPLY::supply_symbol(773).is_null());
    EXPECT_TRUE(HSSI_FPP_POWER_SUPPLY::supply_symbol(-1).is_null());
    EXPECT_STREQ(HSSI_FPP_POWER_SUPPLY::voltage_symbol(1).cname(), "DEV_VOLTAGE_0V");
    // Codes 33 and 156 lie 123 codes and 1.23 V apart, which is 10 mV a code between them. Code
    // 156 is the last one with a symbol.
    EXPECT_STREQ(HSSI_FPP_POWER_SUPPLY::voltage_symbol(33).cname(), "DEV_VOLTAGE_1_03V");
    EXPECT_STREQ(HSSI_FPP_POWER_SUPPLY::voltage_symbol(156).cname(), "DEV_VOLTAGE_2_26V");
    EXPECT_TRUE(HSSI_FPP_POWER_SUPPLY::voltage_symbol(157).is_null());
}

TEST(HssiFppPowerSupply, TheTileTypeOfTheZcFamiliesFollowsThePartsTileName) {
    SYNTH_PART shape;
    // The part number has to match the key used for m_part_tile_names below, since the tile name
    // is looked up for the current part.
    shape.part = 77;
    SYNTH_DEVICE device(shape);
    device.make_current();
    struct CASE {
        const char* tile_name;
        int expected;
    };
    // The text mk1 may stand behind a prefix, as in slca_mk1. A different digit, no digit or an
    // empty name all end in 2547, so that value is the default and not a match of its own.
    const CASE cases[] = {{"mk1", 2290}, {"slca_mk1", 2290}, {"mk2", 2547}, {"mk", 2547}, {"", 2547}};
    for (const CASE& c : cases) {
        HINF_DEVICE_DATA_DESC desc;
        desc.m_part_tile_names[static_cast<DEV_PART_ENUM>(77)] = c.tile_name;
        const HINF_DEVICE_DATA data(desc);
        // The context and its device data are declared before the feature that is pointed at them,
        // so they are destroyed after it in each round.
        HSSI_FEATURE_CONTEXT context;
        context.m_device_data = &data;
        HSSI_FPP_POWER_SUPPLY_ZD zd;
        zd.set_context(&context);
        EXPECT_EQ(zd.tile_element_type(), c.expected) << c.tile_name;
    }
    // The base class needs neither a context nor a tile name for its answer.
    EXPECT_EQ(HSSI_FPP_POWER_SUPPLY().tile_element_type(), 1332);
}

TEST(HssiFppPowerSupply, SixPackLevelPowerIsTheGlobalSettingOnInAnyCase) {
    const auto variable = static_cast<ACF_VARIABLE_TYPE_ENUM>(829);
    // With no assignment made, the setting reads as off. This static function looks at the
    // assignments on each call, unlike the process switches, so the later change to OFF is seen at
    // once.
    EXPECT_FALSE(HSSI_FPP_POWER_SUPPLY_ZC::read_six_pack_level_power());
    for (const char* text : {"ON", "on", "On"}) {
        acf_manager_add_global_assignment(ACF_MANAGER::get(), variable, hdb_option_make_string(text));
        EXPECT_TRUE(HSSI_FPP_POWER_SUPPLY_ZC::read_six_pack_level_power()) << text;
    }
    // The object is constructed while the last assignment is On, and its own copy of the setting
    // agrees with the static read.
    EXPECT_TRUE(ACCESS::six_pack_level_power(HSSI_FPP_POWER_SUPPLY_ZC()));
    acf_manager_add_global_assignment(ACF_MANAGER::get(), variable, hdb_option_make_string("OFF"));
    EXPECT_FALSE(HSSI_FPP_POWER_SUPPLY_ZC::read_six_pack_level_power());
    // The assignment manager is shared by the process, so it is emptied here to keep the setting
    // from reaching later tests.
    acf_manager_clear(ACF_MANAGER::get());
}

TEST(HssiFppPowerSupply, TheZcFeatureKnowsItsTransceiverTypesAndPinSupplies) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZC;
    auto part = synth_make_xcvr_device(shape);
    part->make_current();
    const HSSI_FPP_POWER_SUPPLY_ZC zc;
    // The expected list is built in order, because vectors compare by position: HSSI_XCVR first,
    // then the elements of section 2 as the device data lists them.
    std::vector<FPP_SYMBOL> expected = {FPP_SYMBOL::use("HSSI_XCVR")};
    for (const HINF_SECTION_DESC& section : part->device_data.m_sections) {
        if (section.m_section != 2) continue;
        for (DEV_ELEMENT_ENUM element : section.m_elements)
            expected.push_back(PCC_TRANSLATOR::get().element_to_symbol(element));
    }
    // Guards the comparison below: without a section 2 element the expected list would hold
    // HSSI_XCVR alone and prove little.
    EXPECT_GT(expected.size(), 1u);
    EXPECT_EQ(ACCESS::xcvr_type_symbols(zc), expected);
    EXPECT_EQ(ACCESS::pin_voltage_supplies(zc).size(), 23u);
    EXPECT_EQ(ACCESS::pin_voltage_supplies(zc).count(480), 1u);
}

TEST(HssiFppPowerSupply, ABlocksTileIsItsNearestEnclosingTileAndItsStripIsCoordinate13) {
    ZB_POWER_PART fx(6, 2);
    ASSERT_TRUE(fx.create_device());
    const SYNTH_XCVR_STRIP& right = fx.part->strips[1];
    const int tile = fx.tile_gid(1, 0);
    // Two different kinds of block inside the tile lead to the same tile, and a tile counts as its
    // own enclosing tile. A gid with no enclosing tile, or -1 itself, gives -1.
    EXPECT_EQ(fx.power->tile_of_gid(static_cast<int>(right.channels[2].tx_buf)), tile);
    EXPECT_EQ(fx.power->tile_of_gid(static_cast<int>(right.lc_plls[0])), tile);
    EXPECT_EQ(fx.power->tile_of_gid(tile), tile);
    EXPECT_EQ(fx.power->tile_of_gid(static_cast<int>(right.ksmm)), -1);  // outside every tile
    EXPECT_EQ(fx.power->tile_of_gid(-1), -1);
    EXPECT_EQ(fx.power->strip_of_gid(fx.tile_gid(0, 0)), 0);
    EXPECT_EQ(fx.power->strip_of_gid(tile), 1);
}

TEST(HssiFppPowerSupply, GidsSortByTheirBlocksXThenYThenZ) {
    ZB_POWER_PART fx(6, 2);
    ASSERT_TRUE(fx.create_device());
    const SYNTH_XCVR_STRIP& left = fx.part->strips[0];
    const SYNTH_XCVR_STRIP& right = fx.part->strips[1];
    const SYNTH_XCVR_CHANNEL& ch0 = left.channels[0];
    const SYNTH_XCVR_CHANNEL& ch1 = left.channels[1];
    // Left strip before right, row 0 before row 1, within a row by sub-location.
    const std::vector<DEV_GLOBAL_ID> sorted = {ch0.tx_buf, ch0.rx_buf, ch0.tx_cgb, ch1.rx_buf,
                                               right.channels[0].tx_buf};
    std::vector<int> gids;
    // The gids go in back to front, so a sort that left its input alone would fail.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) gids.push_back(static_cast<int>(*it));
    hssi_sort_gids_by_xyz(gids.begin(), gids.end());
    EXPECT_EQ(gids, std::vector<int>(sorted.begin(), sorted.end()));
}

TEST(HssiFppPowerSupply, ResetModelEmptiesWhatCreateDeviceRebuilds) {
    ZB_POWER_PART fx;
    ASSERT_TRUE(fx.create_device());
    HSSI_FPP_POWER_SUPPLY& power = *fx.power;
    // Writes an entry by hand, so that the size of 1 checked at the end shows this map outliving
    // the reset.
    ACCESS::tile_power_up(power)[1] = false;
    // These two checks make sure the model was filled; otherwise the emptiness after the reset
    // would mean nothing.
    ASSERT_FALSE(ACCESS::tile_names(power).empty());
    ASSERT_FALSE(ACCESS::used_supplies(power).none());
    ACCESS::reset_model(power);
    EXPECT_TRUE(ACCESS::tile_names(power).empty() && ACCESS::tile_gids(power).empty() &&
                ACCESS::region_strips(power).empty() && ACCESS::region_names(power).empty() &&
                ACCESS::tile_region_locations(power).empty() && ACCESS::region_location_blocks(power).empty() &&
                ACCESS::element_supplies(power).empty());
    EXPECT_TRUE(ACCESS::used_supplies(power).none());
    // The set is cleared by value, not by size: it keeps its 159 * 773 = 122907 flags, all false,
    // so it can still be indexed by region and supply.
    EXPECT_EQ(ACCESS::enabled_region_supplies(power), HSSI_REGION_SUPPLY_SET(159 * 773, false));
    // The power nets, modelled supplies and the other records survive.
    EXPECT_EQ(ACCESS::power_net_map(power).size(), 4u);
    EXPECT_EQ(ACCESS::modelled_supplies(power).size(), 4u);
    EXPECT_EQ(ACCESS::resource_locations(power).size(), 4u);
    EXPECT_EQ(ACCESS::tile_power_up(power).size(), 1u);
}

}  // namespace
