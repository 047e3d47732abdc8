// The device models of the ZC, ZD and ZE power supplies on generated parts, run by their modules:
// ZC tile power nets (tile blocks named by design intent, rail rows with tile suffixes and I/O
// banks), ZD package-ball rails and ZE die-bump rails.
#include "power/hssi_fpp_power_supply_zc.h"

#include "device_model/hssi_util.h"
#include "entry/hssi_module_factory.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dbcm/dbcm_device_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_power_supply_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hssi_fpp_power_supply_rails_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;
constexpr int VCCEHT = 34;
constexpr int VCCEHT_MK2 = 480;

using ROWS = DEV_PKG_INFO::STRING_TABLE;

// A generated part of the family, made current with the placer locations its rails lead to, and
// the family's module from the factory.
struct RAIL_PART {
    struct PIN {
        std::string name;
        int supply;
    };
    struct NET {
        std::string rail;  // also the net's name
        std::vector<PIN> pins;
        ROWS rows;
    };

    explicit RAIL_PART(SYNTH_XCVR_FAMILY family, int strips = 2, bool zd = false) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = family;
        shape.strips = strips;
        shape.channels_per_strip = 12;
        shape.zd = zd;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        synth_add_xcvr_rail_locations(*part, fpp_device);
        pflow_env_set_netlist(*PFLOW_ENV::get(), &builder.netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part->table.family)));
        pcc_module_set_fpp_device(*module, &fpp_device);
        pcc_module_set_fpp_design(*module, &fpp_design);
        pcc_module_set_dev_device(*module, &part->device.device());
        pcc_module_set_chip_db_entry(*module, &chip_db_entry);
        msg_set_debug_level(2);
    }
    ~RAIL_PART() {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
        hssi_destroy_util();
    }

    void set_package(const std::vector<NET>& nets) {
        auto pkg = std::make_unique<DEV_PKG_INFO>();
        for (const NET& net : nets) {
            std::vector<std::string> pins;
            for (const PIN& pin : net.pins) {
                dev_pkg_info_set_pin_int_data(*pkg, dev_pkg_info_add_pin(*pkg, pin.name), 12, pin.supply);
                pins.push_back(pin.name);
            }
            dev_pkg_info_set_net_string_data(*pkg, net.rail, 0, net.rail);
            dev_pkg_info_set_net_vec_string_data(*pkg, net.rail, 0, pins);
            dev_pkg_info_set_net_2d_string_data(*pkg, net.rail, 0, net.rows);
        }
        dev_device_set_pkg_info(part->device.device(), std::move(pkg));
    }
    // A supply name the translator knows, with valid voltages.
    void name_supply(int supply, const char* name) {
        dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(supply), name);
        dev_power_supply_info_set_valid_voltages_mv(*part->device.device().get_power_supply_info(),
                                                    static_cast<DEV_POWER_SUPPLY_ENUM>(supply), {900, 1000});
    }

    // The module's create_device; the debug lines it printed are in `lines`.
    bool create_device() {
        MSG_SINK::get().clear();
        const bool ok = module->create_device();
        lines = MSG_SINK::get().debug_lines();
        power = hssi_current_power_supply();
        return ok;
    }
    bool printed(const std::string& line) const { return std::count(lines.begin(), lines.end(), line) > 0; }
    const HSSI_POWER_NET& net(const std::string& name) const { return ACCESS::power_net_map(*power).at(name); }
    FPP_LOCATION* location(const std::string& name) const { return fpp_device.get_location(name); }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    CDB_NETLIST_BUILDER builder;
    CDB_CHIP_DB_ENTRY chip_db_entry{&builder.netlist()};
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    std::unique_ptr<PCC_MODULE> module;
    HSSI_FPP_POWER_SUPPLY* power = nullptr;
    std::vector<std::string> lines;
};

std::vector<std::string> names_of(const std::vector<FPP_LOCATION*>& locations) {
    std::vector<std::string> names;
    for (const FPP_LOCATION* location : locations) names.push_back(location->name());
    return names;
}

// --- ZC tile power nets -----------------------------------------------------------------------

TEST(ZcTilePowerNets, TheZcModuleModelsTheGeneratedRails) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC);
    ASSERT_TRUE(fx.create_device());
    ASSERT_NE(dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZC*>(fx.power), nullptr);
    const SYNTH_XCVR_STRIP& left = fx.part->strips[0];
    EXPECT_EQ(ACCESS::tile_gids(*fx.power).at("hssi_0_0"), static_cast<int>(left.tile_blocks[0]));
    EXPECT_TRUE(fx.printed("uuid hssi_0_0 to gid " + std::to_string(left.tile_blocks[0])));

    // Tile rails: the suffix letter picks the tile, the rail loses side letter and suffix.
    const HSSI_POWER_NET& vccr = fx.net("VCCR_GXB_0");
    EXPECT_EQ(vccr.m_location, fx.location("VCCR_GXB_0"));
    EXPECT_EQ(vccr.m_power_supply, VCCR);
    EXPECT_EQ(vccr.m_pin_power_supply, VCCR);
    EXPECT_EQ(vccr.m_src_pins, std::vector<std::string>{"VCCR_GXB_0_0"});
    EXPECT_EQ(vccr.m_fanout_tiles, std::vector<std::string>{"hssi_0_0/xhssi_tile_0"});
    EXPECT_EQ(vccr.m_io_bank, nullptr);
    // Each six-pack has rails of its own.
    EXPECT_EQ(fx.net("VCCT_GXB_1").m_fanout_tiles, std::vector<std::string>{"hssi_1_0/xhssi_tile_0"});
    EXPECT_EQ(fx.net("VCCT_GXB_1_0_1").m_fanout_tiles, std::vector<std::string>{"hssi_1_0/xhssi_tile_1"});
    EXPECT_EQ(fx.net("VCCT_GXB_1_0_1").m_src_pins, std::vector<std::string>{"VCCT_GXB_1_0_1"});
    EXPECT_TRUE(fx.printed("Power VCCT_GXBR_4D hssi_1_0"));
    // The strip rail keeps its die instance.
    EXPECT_EQ(fx.net("VCCEHT_1").m_fanout_tiles, std::vector<std::string>{"hssi_1_0"});
    // The MK2 rail powers the strips' I/O banks; the record keeps the last row's.
    const HSSI_POWER_NET& mk2 = fx.net("VCCEHT_MK2");
    EXPECT_EQ(mk2.m_power_supply, VCCEHT_MK2);
    EXPECT_EQ(mk2.m_io_bank, fx.location(synth_xcvr_io_bank_name(1)));
    EXPECT_EQ(mk2.m_fanout_tiles, (std::vector<std::string>{"hssi_0_0", "hssi_1_0"}));
    EXPECT_TRUE(fx.printed("Found io bank U20_VQT"));

    EXPECT_EQ(ACCESS::power_net_map(*fx.power).size(), 11u);
    EXPECT_EQ(fx.fpp_device.get_locations(ACCESS::power_region_symbol(*fx.power)).size(), 11u);
    EXPECT_EQ(names_of(ACCESS::tile_region_locations(*fx.power).at("hssi_0_0")),
              (std::vector<std::string>{"VCCEHT_0", "VCCEHT_MK2"}));
    EXPECT_EQ(ACCESS::modelled_supplies(*fx.power), (std::set<int>{VCCT, VCCR, VCCEHT, VCCEHT_MK2}));
    EXPECT_TRUE(ACCESS::region_strips(*fx.power).empty());
    // The report runs between two rules.
    EXPECT_EQ(std::count(fx.lines.begin(), fx.lines.end(), "==================="), 2);
}

TEST(ZcTilePowerNets, TileSubBlocksAreNamedByTheIntentsChildrenLowestFirst) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC, 1);
    // A tile block whose tiles are placed higher first, with children the model does not know.
    SYNTH_DEVICE& dev = fx.part->device;
    const DEV_GLOBAL_ID block = dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2233), 30, 50, 10);
    const DEV_GLOBAL_ID high = dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2290), 30, 57, 9, block);
    const DEV_GLOBAL_ID low = dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2290), 30, 54, 9, block);
    const DEV_GLOBAL_ID aux = dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2115), 30, 50, 11, block);
    dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2115), 30, 51, 11, block);
    dbcm_device_add_instance(*fx.part->design_intent, 30, 50, 10, "N",
                             {"xhssi_tile_0", "xhssi_tile_1", "xhssi_aux", "xhssi_tile_2", "tile", "other"});
    // A tile block without a design-intent instance is passed over.
    dev.add_block(static_cast<DEV_ELEMENT_ENUM>(2233), 30, 60, 10);
    fx.set_package({});
    ASSERT_TRUE(fx.create_device());

    const std::map<std::string, int>& gids = ACCESS::tile_gids(*fx.power);
    EXPECT_EQ(gids.at("N"), static_cast<int>(block));
    EXPECT_EQ(gids.at("N/xhssi_tile_0"), static_cast<int>(low));
    EXPECT_EQ(gids.at("N/xhssi_tile_1"), static_cast<int>(high));
    EXPECT_EQ(gids.at("N/xhssi_aux"), static_cast<int>(aux));
    EXPECT_EQ(ACCESS::tile_names(*fx.power).at(static_cast<int>(low)), "N/xhssi_tile_0");
    EXPECT_EQ(gids.count("N/xhssi_tile_2") + gids.count("N/tile") + gids.count("N/other"), 0u);
    // The generated strip's block of two tiles, and nothing else.
    EXPECT_EQ(gids.size(), 4u + 4u);
    EXPECT_TRUE(ACCESS::power_net_map(*fx.power).empty());
}

TEST(ZcTilePowerNets, RowsFollowTheSuffixAuxAndOneCRules) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC);
    fx.name_supply(106, "VCCH_HSSIAUX");
    fx.set_package({
        {"VCCR_SUFFIX",
         {{"P0", VCCR}},
         {{"hssi_0_0", "VCCR_GXBL_1D", "B1000", ""},     // tile 1 of the block
          {"hssi_1_0", "VCCR_GXBR_4C"},                  // a row of two strings
          {"hssi_0_0", "VCCR_GXBL_1d", "B1000", ""},     // lowercase tile letter: passed over
          {"hssi_0_0", "VCCR_GXBL_1"},                   // no tile letter: passed over
          {"hssi_0_0"},                                  // a row of one string: passed over
          {"hssi_0_0", "VCCEHTL_1C", "B1000", ""},       // the strip rail: only the rail name is cut
          {"hssi_0_0", "VCCH_HSSIAUX", "B1000", ""},     // the block's auxiliary sub-block
          {"hssi_0_0", "NO_SUCH_RAIL_1C", "B1000", ""},  // a rail the translator does not know
          {"not_a_tile", "VCCEHT", "B1000", ""}}},       // no tile, no bank
        {"VCCT_1C", {{"P1", VCCT}}, {{"hssi_0_0", "VCCT_GXBL_1C"}, {"hssi_1_0", "VCCT_GXBR_4C"}}},
    });
    ASSERT_TRUE(fx.create_device());
    const HSSI_POWER_NET& vccr = fx.net("VCCR_SUFFIX");
    EXPECT_EQ(vccr.m_fanout_tiles, (std::vector<std::string>{"hssi_0_0/xhssi_tile_1", "hssi_1_0/xhssi_tile_0"}));
    EXPECT_EQ(fx.net("VCCR_SUFFIX_1").m_fanout_tiles, std::vector<std::string>{"hssi_0_0"});
    EXPECT_EQ(fx.net("VCCR_SUFFIX_1").m_power_supply, VCCEHT);
    EXPECT_EQ(fx.net("VCCR_SUFFIX_1").m_pin_power_supply, VCCEHT);
    EXPECT_EQ(fx.net("VCCR_SUFFIX_1").m_src_pins, std::vector<std::string>{"P0"});
    EXPECT_EQ(fx.net("VCCR_SUFFIX_2").m_fanout_tiles, std::vector<std::string>{"hssi_0_0/xhssi_aux"});
    EXPECT_EQ(ACCESS::power_net_map(*fx.power).count("VCCR_SUFFIX_3"), 0u);
    EXPECT_TRUE(fx.printed("Power VCCR_GXBL_1d hssi_0_0: no tile letter after the rail's tile suffix"));
    EXPECT_TRUE(fx.printed("Power VCCR_GXBL_1 hssi_0_0: no tile letter after the rail's tile suffix"));
    // A net named with "1C" feeds the first tile block of strip 0 only.
    EXPECT_EQ(fx.net("VCCT_1C").m_fanout_tiles, std::vector<std::string>{"hssi_0_0/xhssi_tile_0"});
}

TEST(ZcTilePowerNets, BankRowsAboveTheLastTileNumberTakeTheNetsSupply) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC);
    fx.name_supply(41, "VCCA_GXB");
    const std::string bank = synth_xcvr_io_bank_name(0);
    fx.set_package({
        // Not a handled pin supply, but an MK2 rail: its pin supply joins the handled ones.
        {"VCCEHT_MK2",
         {{"M0", VCCH}},
         {{"elsewhere", "VCCEHT", "B1561", bank},        // a bank row: accepted without a tile
          {"elsewhere", "VCCEHT", "B1560", bank},        // not a bank row, and no tile
          {"elsewhere", "VCCEHT", "B1600", "U99_VQT"},   // a bank that does not exist
          {"hssi_1_0", "VCCEHT", "X1600", "U99_VQT"}}},  // a tile: accepted without a bank
        // A net whose supply is not handled takes no bank rows.
        {"VCCA_GXB", {{"H0", VCCEHT}}, {{"hssi_0_0", "VCCEHT", "B1600", bank}}},
        // A net whose first pin's supply is not handled is passed over whole.
        {"VCCEHT_0", {{"E0", 7}}, {{"hssi_0_0", "VCCEHT"}}},
    });
    ASSERT_TRUE(fx.create_device());
    const HSSI_POWER_NET& mk2 = fx.net("VCCEHT_MK2");
    EXPECT_EQ(mk2.m_power_supply, VCCEHT_MK2);  // the net's, not the row's
    EXPECT_EQ(mk2.m_pin_power_supply, VCCH);
    EXPECT_EQ(mk2.m_fanout_tiles, (std::vector<std::string>{"elsewhere", "hssi_1_0"}));
    EXPECT_EQ(mk2.m_io_bank, nullptr);  // the last accepted row found none
    // The location carries the row rail's resource.
    EXPECT_NE(mk2.m_location->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCEHT)), nullptr);
    EXPECT_EQ(mk2.m_location->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCEHT_MK2)), nullptr);
    EXPECT_TRUE(fx.printed("Found io bank " + bank));
    EXPECT_TRUE(fx.printed("Not Found io bank U99_VQT"));
    EXPECT_EQ(ACCESS::power_net_map(*fx.power).size(), 1u);
    EXPECT_EQ(fx.location("VCCA_GXB"), nullptr);
    EXPECT_EQ(fx.location("VCCEHT_0"), nullptr);
    EXPECT_EQ(ACCESS::pin_voltage_supplies(*dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZC*>(fx.power)).count(VCCH), 1u);

    // With the bank row last, the record keeps its bank.
    HSSI_FPP_POWER_SUPPLY_ZC later;
    later.set_context(&fx.power->context());
    fx.set_package({{"VCCEHT_MK2", {{"M0", VCCEHT_MK2}}, {{"elsewhere", "VCCEHT", "B1561", bank}}}});
    ASSERT_TRUE(later.create_device());
    EXPECT_EQ(ACCESS::power_net_map(later).at("VCCEHT_MK2").m_io_bank, fx.location(bank));
}

TEST(ZcTilePowerNets, ATransceiverRowWithoutATileClearsThePowerNets) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC);
    fx.set_package({
        {"VCCT_GXB_0", {{"T0", VCCT}}, {{"hssi_0_0", "VCCT_GXBL_1C"}}},
        {"VCCR_GXB_0",
         {{"R0", VCCR}},
         {{"hssi_0_0", "VCCR_GXBL_1C"}, {"hssi_0_0", "VCCR_GXB"}, {"hssi_0_0", "VCCR_GXBL_1D"}}},
    });
    ASSERT_TRUE(fx.create_device());
    EXPECT_TRUE(ACCESS::power_net_map(*fx.power).empty());
    // Locations and the tiles' lists stay; the rows after the fault are not read.
    ASSERT_NE(fx.location("VCCR_GXB_0"), nullptr);
    EXPECT_EQ(ACCESS::tile_region_locations(*fx.power).count("hssi_0_0/xhssi_tile_1"), 0u);
    EXPECT_EQ(names_of(ACCESS::tile_region_locations(*fx.power).at("hssi_0_0/xhssi_tile_0")),
              (std::vector<std::string>{"VCCT_GXB_0", "VCCR_GXB_0"}));
}

TEST(ZcTilePowerNets, MoreThanAHundredSuppliesOnANetIsAnInternalError) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC, 1);
    std::vector<RAIL_PART::NET> nets;
    ROWS rows;
    for (int k = 0; k < 101; ++k) {
        // No "_1" or "_4" in the rail: no tile suffix.
        const std::string name = "VCCER_MK2X" + std::to_string(k);
        fx.name_supply(500 + k, name.c_str());
        nets.push_back({name, {{"P" + std::to_string(k), 500 + k}}, {}});
        rows.push_back({"hssi_0_0", name});
    }
    nets.push_back({"BIG", {{"B", VCCEHT}}, rows});
    fx.set_package(nets);
    EXPECT_INTERNAL_ERROR(fx.create_device(), "number of supplies on net BIG exceeds 100");
}

// --- ZD package-ball rails ----------------------------------------------------------------------

TEST(ZdPackageBallRails, TheZcModuleOfAnotherFamilyRecordsRailsWithABank) {
    cfg_set_value("hssi_debug_msg", "on");
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC, 2, true);
    ASSERT_TRUE(fx.create_device());
    ASSERT_NE(dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZD*>(fx.power), nullptr);
    EXPECT_EQ(ACCESS::tile_gids(*fx.power).at("hssi_1_0/xhssi_aux"),
              static_cast<int>(fx.part->strips[1].aux_blocks[0]));

    // The rail's rows name both strips' banks: the first stays.
    const HSSI_POWER_NET& vcceht = fx.net("VCCEHT");
    EXPECT_EQ(vcceht.m_io_bank, fx.location(synth_xcvr_io_bank_name(0)));
    EXPECT_EQ(vcceht.m_power_supply, VCCEHT);
    EXPECT_EQ(vcceht.m_src_pins, std::vector<std::string>{"VCCEHT"});
    EXPECT_EQ(vcceht.m_location, nullptr);
    EXPECT_EQ(vcceht.m_pin_power_supply, -1);
    EXPECT_TRUE(vcceht.m_fanout_tiles.empty());
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCEHT: IO Bank mismatch: U22_VQT VS U20_VQT"));
    // An HPS rail whose bank is no I/O bank is tied to the HPS.
    EXPECT_EQ(fx.net("VCCPLLDIG_HPS").m_io_bank, fx.location("HPS"));
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCR_GXB: invalid power"));
    EXPECT_EQ(ACCESS::power_net_map(*fx.power).size(), 2u);
    EXPECT_TRUE(fx.fpp_device.get_locations(ACCESS::power_region_symbol(*fx.power)).empty());
}

TEST(ZdPackageBallRails, RailsWithoutABankOrOfTheWrongKindGetNoRecord) {
    cfg_set_value("hssi_debug_msg", "on");
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC, 1, true);
    fx.fpp_device.create_location(FPP_SYMBOL::use("HPS_HPS"), "HPS_2");  // two HPS locations
    fx.name_supply(41, "VCCA_PLL");
    fx.name_supply(43, "VCCB_PLL");
    dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(42), "VCCNOVOLT");
    const std::string bank = synth_xcvr_io_bank_name(0);
    fx.set_package({
        {"VCCPLLDIG_HPS", {{"H", 127}}, {{"-", "VCCPLLDIG_HPS", "y4440c", "HPS"}}},
        {"VCCA_PLL", {{"A", 41}}, {{"-", "VCCA_PLL_0", "y4440c", bank}, {"-", "VCCA_PLL_1", "x4440c", bank}}},
        {"VCCB_PLL", {{"B", 43}}, {}},
        {"VCCT_GXB", {{"T", VCCT}}, {{"-", "VCCT_0", "y4440c", bank}}},
        {"VCCNOVOLT", {{"N", 42}}, {{"-", "VCCNOVOLT", "y4440c", bank}}},
        {"VSSGND", {{"G", 41}}, {{"-", "VSSGND", "y4440c", bank}}},
        {"VCCEHT", {{"E", VCCEHT}}, {{"-", "VCCEHT_0", "y4440c", "U99_VQT"}}},
    });
    ASSERT_TRUE(fx.create_device());
    EXPECT_TRUE(ACCESS::power_net_map(*fx.power).empty());
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCA_PLL: invalid power"));  // the mykon type
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCNOVOLT: no valid voltages found in PSI DDB"));
    EXPECT_TRUE(fx.printed("Die Bump Power Rail: VCCEHT_0: no IO Bank location found for IO Bank: U99_VQT"));
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCEHT: no IO Bank location found"));
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCB_PLL: no IO Bank location found"));
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCPLLDIG_HPS: no IO Bank location found"));
    EXPECT_TRUE(fx.printed("Package Ball Power Rail: VCCT_GXB: invalid power"));
    EXPECT_FALSE(fx.printed("Package Ball Power Rail: VSSGND: invalid power"));
}

TEST(ZdPackageBallRails, ALaterNetOfTheSameRailReplacesTheRecordAndRowsMustHoldFourStrings) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZC, 2, true);
    auto pkg = std::make_unique<DEV_PKG_INFO>();
    dev_pkg_info_set_net_string_data(*pkg, "first", 0, "VCCEHT");
    dev_pkg_info_set_net_vec_string_data(*pkg, "first", 0, {"P1"});
    dev_pkg_info_set_net_2d_string_data(*pkg, "first", 0, {{"-", "VCCEHT_0", "y4440c", synth_xcvr_io_bank_name(0)}});
    dev_pkg_info_set_net_string_data(*pkg, "second", 0, "VCCEHT");
    dev_pkg_info_set_net_vec_string_data(*pkg, "second", 0, {"P2"});
    dev_pkg_info_set_net_2d_string_data(*pkg, "second", 0, {{"-", "VCCEHT_1", "y4440c", synth_xcvr_io_bank_name(1)}});
    dev_device_set_pkg_info(fx.part->device.device(), std::move(pkg));
    ASSERT_TRUE(fx.create_device());
    EXPECT_EQ(fx.net("VCCEHT").m_src_pins, std::vector<std::string>{"P2"});
    EXPECT_EQ(fx.net("VCCEHT").m_io_bank, fx.location(synth_xcvr_io_bank_name(1)));

    cfg_set_value("hssi_debug_msg", "on");
    fx.set_package({{"VCCEHT", {}, {{"-", "VCCEHT_0", "y4440c"}}}});
    MSG_SINK::get().clear();
    EXPECT_INTERNAL_ERROR(fx.power->create_device(), "u_pair.size()==4");
    EXPECT_EQ(MSG_SINK::get().debug_lines().back(),
              "Package Ball Power Rail: VCCEHT: illegal PKG DDB format:                                 "
              "expected DEST_UID size: 4; actual size: 3");
}

// --- ZE die-bump rails --------------------------------------------------------------------------

TEST(ZeDieBumpRails, TheZeModuleRecordsMonoXcvrAndHpsRails) {
    cfg_set_value("hssi_debug_msg", "on");
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZE, 1);
    ASSERT_TRUE(fx.create_device());
    ASSERT_NE(dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZE*>(fx.power), nullptr);
    const HSSI_POWER_NET& mono = fx.net("VCC_HSSI");
    EXPECT_EQ(mono.m_io_bank, nullptr);
    EXPECT_EQ(mono.m_power_supply, 421);
    EXPECT_EQ(mono.m_src_pins, std::vector<std::string>{"VCC_HSSI"});
    EXPECT_EQ(mono.m_pin_power_supply, -1);
    EXPECT_EQ(fx.net("VCCEHT_YX").m_io_bank, nullptr);
    EXPECT_EQ(fx.net("VCCL_HPS").m_io_bank, fx.location("SOC_HPS"));
    // Each bank's receiver rail is on the transceiver die; not VCCERT_YX (die U1), not VCCIO_SDM.
    std::vector<std::string> nets;
    for (const auto& [name, net] : ACCESS::power_net_map(*fx.power)) nets.push_back(name);
    EXPECT_EQ(nets, (std::vector<std::string>{"VCCEHT_YX", "VCCERT_YX_1A", "VCCERT_YX_1B", "VCCERT_YX_1C", "VCCL_HPS",
                                              "VCC_HSSI"}));
    EXPECT_TRUE(ACCESS::tile_names(*fx.power).empty());
    EXPECT_TRUE(fx.printed("        Die bump power rail: VCC_HSSI_0: no IO Bank required as this is mono-XCVR: U0"));
    EXPECT_TRUE(fx.printed("        Die bump power rail: VCCL_HPS: found IO_Bank: SOC_HPS"));
    EXPECT_TRUE(fx.printed("    Skipping Power Net: VCCERT_YX as no IO Bank location is found for it and power net "
                           "is not for mono-XCVR"));
    EXPECT_TRUE(fx.printed("    Skipping Power Net: VCCIO_SDM as it is non-HSSI/non-HPS"));
}

TEST(ZeDieBumpRails, HpsRailsNeedOneHpsAndAWrongZnumDropsTheNet) {
    RAIL_PART fx(SYNTH_XCVR_FAMILY::ZE, 1);
    fx.set_package({
        // A supply the translator does not know skips the voltage test and stays the record's.
        {"XHPS_RAIL", {{"X", 1}}, {{"-", "XHPS", "y4470c", "U2"}}},
        {"VCC_HSSI", {{"V", 421}}, {{"-", "VCC_HSSI_0", "y4470c", "U0"}, {"-", "VCC_HSSI_1", "z4470c", "U0"}}},
        {"VCCEHT_YX", {{"E", 423}}, {}},
    });
    ASSERT_TRUE(fx.create_device());
    EXPECT_EQ(fx.net("XHPS_RAIL").m_power_supply, -1);
    EXPECT_EQ(fx.net("XHPS_RAIL").m_io_bank, fx.location("SOC_HPS"));
    EXPECT_EQ(ACCESS::power_net_map(*fx.power).size(), 1u);

    // With a second HPS location the HPS rail finds none.
    fx.fpp_device.create_location(FPP_SYMBOL::use("SOC_HPS"), "SOC_HPS_2");
    HSSI_FPP_POWER_SUPPLY_ZE second;
    second.set_context(&fx.power->context());
    ASSERT_TRUE(second.create_device());
    EXPECT_TRUE(ACCESS::power_net_map(second).empty());

    fx.set_package({{"VCC_HSSI", {}, {{"-", "VCC_HSSI_0", "y4470c", "U0", "extra"}}}});
    EXPECT_INTERNAL_ERROR(second.create_device(),
                          "Power Net: VCC_HSSI: illegal PKG DDB format:                                 "
                          "expected DEST_UID size: 4; actual size: 5");
}

}  // namespace

}  // namespace hssi_fpp_power_supply_rails_test
