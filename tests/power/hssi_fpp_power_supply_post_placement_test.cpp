// The ZB post-placement hook on a generated ZB part of two tiles: the region voltages it commits,
// the power modes of the strip's auxiliary blocks, and the strip rules of the power-down step.
#include "entry/hssi_module_factory.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cfg/tst_section_values.h"
#include "platform/cfg/tst_section_values_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cio/cio_testing.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/emif/emif_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_power_aux_power.h"
#include "power/hssi_power_region_commit.h"
#include "power/hssi_power_supply_users.h"
#include "power/hssi_power_voltage_rules.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;
constexpr int VCCEHT = 34;
constexpr unsigned PM_UC_MODE = 57296;
constexpr unsigned PM_AUX_MODE = 56993;

// The production ZB module on a generated part of two tiles a strip, its design's channels in the
// first strip; the channels of a second strip are the design's last ones.
struct ZB_POST_PLACEMENT_BASE : ::testing::Test {
    ZB_PART part;
    std::unique_ptr<SYNTH_XCVR_DESIGN> design;
    CDB_CHIP_DB_ENTRY chip_db_entry;
    std::unique_ptr<PCC_MODULE> module;
    HSSI_FPP_POWER_SUPPLY* power = nullptr;

    explicit ZB_POST_PLACEMENT_BASE(int strips, int channels_per_strip = 12)
        : part(channels_per_strip, strips),
          design(synth_make_xcvr_design(*part.part, {.channels = 2 * strips, .aux_blocks = true})),
          chip_db_entry(&design->netlist()) {
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
        PCC_PHASE_DRIVER run(module.get(), &part.fpp_device, &part.fpp_design, &part.part->device.device(),
                             &chip_db_entry);
        EXPECT_TRUE(run.run("create_device"));
        EXPECT_TRUE(run.run("create_design"));
        power = hssi_current_power_supply();
        emif_set_io_columns_require_hssi_aux(true, false, false);
        cio_set_update_chip_voltage_result(true);
        MSG_SINK::get().clear();
    }
    ~ZB_POST_PLACEMENT_BASE() override {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    }
    const SYNTH_XCVR_STRIP& strip() const { return part.part->strips[0]; }
    int tile(size_t n) const { return static_cast<int>(strip().tiles.at(n)); }
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const {
        return part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
    }
    void place(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID gid) const {
        cell_of(atom)->place(part.fpp_device.get_location_by_payload(gid));
    }
    // The auxiliary blocks placed, their power modes preset to a value neither step writes.
    void place_aux_blocks() const {
        place(design->pma_aux, strip().pma_aux);
        place(design->pm_uc, strip().pm_uc);
        cga_current_interface()->set_enum_data(design->pma_aux, PM_AUX_MODE, 7);
        cga_current_interface()->set_enum_data(design->pm_uc, PM_UC_MODE, 7);
    }
    // Channel 0 duplex in the first tile.
    void place_channel() const {
        place(design->channels[0].tx_buf, strip().channels.at(0).tx_buf);
        place(design->channels[0].rx_buf, strip().channels.at(0).rx_buf);
    }
    // The region named like the n-th tile.
    int tile_region(size_t n) const { return power->region_of_tile(tile(n), VCCT, HSSI_TILE_REGION::BY_TILE_NAME); }
    int tile_voltage(int supply, size_t n) const {
        return chip_db_entry.get_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, HSSI_TILE_REGION::BY_SUPPLY_NET)),
            0);
    }
    static int mode(const CDB_ATOM_NODE* atom, unsigned key) {
        int value = -1;
        cga_current_interface()->get_enum_data(atom, key, &value);
        return value;
    }
};

struct ZB_POST_PLACEMENT : ZB_POST_PLACEMENT_BASE {
    ZB_POST_PLACEMENT() : ZB_POST_PLACEMENT_BASE(1) {}
};

// A side's tile rails are one package net each: the idle second tile follows the first.
TEST_F(ZB_POST_PLACEMENT, AUsedTileGivesItsNetsVoltagesAndTheAuxBlocksStayUp) {
    place_aux_blocks();
    place_channel();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    for (int supply : {VCCT, VCCR}) {
        EXPECT_EQ(tile_voltage(supply, 0), 1030) << supply;
        EXPECT_EQ(tile_voltage(supply, 1), 1030) << supply;
    }
    EXPECT_EQ(tile_voltage(VCCH, 0), 1800);
    EXPECT_EQ(mode(design->pm_uc, PM_UC_MODE), 0);
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 1);
    EXPECT_EQ(ACCESS::strip_power_up(*power).at(0), true);
    EXPECT_EQ(ACCESS::tile_power_up(*power).at(tile(1)), true);
    EXPECT_TRUE(ACCESS::tile_supply_atoms(*power).empty());
}

TEST_F(ZB_POST_PLACEMENT, AStripOfAuxBlocksAloneIsPoweredDownUnlessTheMemoryInterfaceNeedsIt) {
    place_aux_blocks();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(mode(design->pm_uc, PM_UC_MODE), 1);
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 0);
    EXPECT_EQ(ACCESS::strip_power_up(*power).at(0), false);
    for (int supply : {VCCT, VCCR, VCCH}) {
        EXPECT_EQ(tile_voltage(supply, 0), 0) << supply;
        EXPECT_EQ(tile_voltage(supply, 1), 0) << supply;
    }
    // One strip serves either column.
    emif_set_io_columns_require_hssi_aux(true, false, true);
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 1);
    EXPECT_EQ(ACCESS::strip_power_up(*power).at(0), true);
}

TEST_F(ZB_POST_PLACEMENT, AnUndeclaredSupplyIsClearedAndTheIOPeripheryDecidesTheResult) {
    place_aux_blocks();
    place_channel();
    const int region = power->region_of_tile(tile(0), VCCT, HSSI_TILE_REGION::BY_SUPPLY_NET);
    constexpr int UNDECLARED = 5;
    chip_db_entry.set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(UNDECLARED),
                                           static_cast<DEV_POWER_REGION_ENUM>(region), 900, 0);
    cio_set_update_chip_voltage_result(false);
    EXPECT_FALSE(power->post_process_legal_placement());
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(UNDECLARED),
                                                     static_cast<DEV_POWER_REGION_ENUM>(region), 0),
              -1);
    EXPECT_EQ(tile_voltage(VCCT, 0), 1030);
}

TEST_F(ZB_POST_PLACEMENT, TransceiversWithoutACalibrationEngineFailOnceTheCheckIsOn) {
    place_channel();
    place(design->pma_aux, strip().pma_aux);
    EXPECT_TRUE(power->post_process_legal_placement());
    cfg_set_value("zide_db_check_user_instantiated_pm_uc", "on");
    MSG_SINK::get().clear();
    EXPECT_FALSE(power->post_process_legal_placement());
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_NE(MSG_SINK::get().messages()[0].text.find("Pivotra Calibration Engine"), std::string::npos);
    // With the user's engine placed in the strip the check passes.
    place_aux_blocks();
    MSG_SINK::get().clear();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    cfg_set_value("zide_db_check_user_instantiated_pm_uc", "off");
}

TEST_F(ZB_POST_PLACEMENT, WithUnplacedCellsAndThePlacementCheckOnNothingIsCommitted) {
    place_channel();
    cfg_set_value("check_all_fpp_cells_are_placed", "on");
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(tile_voltage(VCCT, 0), -1);
    EXPECT_TRUE(ACCESS::strip_supply_atoms(*power).empty());
    cfg_set_value("check_all_fpp_cells_are_placed", "off");
}

TEST_F(ZB_POST_PLACEMENT, StripMapsListEveryTileAndSortTheUsersByStrip) {
    place_aux_blocks();
    place_channel();
    HSSI_POWER_SUPPLY_USERS(*power).collect_supply_users();
    HSSI_POWER_SUPPLY_USERS(*power).build_strip_tile_map();
    ASSERT_EQ(ACCESS::strip_tiles(*power).size(), 1u);
    EXPECT_EQ(ACCESS::strip_tiles(*power).at(0), (std::vector<int>{tile(0), tile(1)}));
    EXPECT_EQ(ACCESS::strip_aux_atoms(*power).at(0).size(), 2u);
    // The strip supply's users: the TX and RX buffers and the two auxiliary blocks.
    EXPECT_EQ(ACCESS::strip_supply_atoms(*power).at(0).size(), 4u);
    EXPECT_EQ(ACCESS::tile_supply_atoms(*power).at({tile(0), VCCT}).size(), 1u);
}

// Three strips, the middle one without transceivers: the outer strips follow their columns' answers,
// the middle one is powered down.
TEST_F(ZB_POST_PLACEMENT, AnUnusedStripBetweenTwoOthersIsPoweredDown) {
    CDB_ATOM_NODE* channel = design->channels[0].tx_buf;
    CDB_ATOM_NODE* aux = design->pma_aux;
    ACCESS::strip_supply_atoms(*power) = {{0, {aux}}, {1, {aux}}, {2, {aux}}};
    ACCESS::strip_aux_atoms(*power) = {{0, {aux}}, {1, {aux}}, {2, {aux}}};
    emif_set_io_columns_require_hssi_aux(true, true, true);
    HSSI_POWER_AUX_POWER(*power).set_pma_aux_power_modes();
    EXPECT_EQ(ACCESS::strip_power_up(*power), (std::map<int, bool>{{0, true}, {1, false}, {2, true}}));
    emif_set_io_columns_require_hssi_aux(true, false, true);
    ACCESS::strip_supply_atoms(*power)[1].push_back(channel);
    HSSI_POWER_AUX_POWER(*power).set_pma_aux_power_modes();
    EXPECT_EQ(ACCESS::strip_power_up(*power), (std::map<int, bool>{{0, false}, {1, true}, {2, true}}));
    // A memory interface that cannot answer yet stops the run.
    emif_set_io_columns_require_hssi_aux(false, false, false);
    EXPECT_INTERNAL_ERROR(HSSI_POWER_AUX_POWER(*power).set_pma_aux_power_modes(),
                          "EMIF::do_io_columns_require_hssi_aux() called before all the I/O cells were placed");
}

TEST_F(ZB_POST_PLACEMENT, AnAtomThatMayNotChangeKeepsItsModeButCountsAsPoweredUp) {
    place_aux_blocks();
    place_channel();
    cdb_atom_node_set_modifiable(*design->pma_aux, false);
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_NE(mode(design->pma_aux, PM_AUX_MODE), 1);
    EXPECT_EQ(ACCESS::strip_power_up(*power).at(0), true);
}

}  // namespace

namespace {

// The strip-wide rule alone: the tiles' regions preset, a pinned VCCR net keeps its voltages.
TEST_F(ZB_POST_PLACEMENT, AStripRunsAtItsHighestVoltageAndSwitchesOnItsVccehtRail) {
    HSSI_POWER_SUPPLY_USERS(*power).build_strip_tile_map();
    const auto set = [&](int supply, size_t n, int mv) {
        chip_db_entry.set_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, HSSI_TILE_REGION::BY_TILE_NAME)),
            mv, 0);
    };
    const auto get = [&](int supply, size_t n) {
        return chip_db_entry.get_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, HSSI_TILE_REGION::BY_TILE_NAME)),
            0);
    };
    for (int supply : {VCCT, VCCR}) {
        set(supply, 0, 1030);
        set(supply, 1, 1120);
    }
    for (auto& [name, net] : ACCESS::power_net_map(*power))
        if (net.m_power_supply == VCCR) net.m_pin_power_supply = VCCH;
    EXPECT_TRUE(HSSI_POWER_STRIP_WIDE_RULE(*power).apply_strip_wide_voltages());
    EXPECT_EQ(get(VCCT, 0), 1120);
    EXPECT_EQ(get(VCCT, 1), 1120);
    EXPECT_EQ(get(VCCR, 0), 1030);
    EXPECT_EQ(get(VCCR, 1), 1120);
    // The first strip's rail is the left one.
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCEHT),
                                                     static_cast<DEV_POWER_REGION_ENUM>(17), 0),
              1200);
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCEHT),
                                                     static_cast<DEV_POWER_REGION_ENUM>(18), 0),
              -1);
}

}  // namespace

namespace {

// The regression values: the harness's setting (any letter case; "off" writes the values as well),
// once per process.
void expect_regression_values(ZB_POST_PLACEMENT& t, const char* setting, bool bad_setting) {
    tst_set_regtest_mode(true);
    tst_set_value("General Section", "HSSI_PRINT_VOLTAGE", setting);
    t.place_aux_blocks();
    t.place_channel();
    EXPECT_TRUE(t.power->post_process_legal_placement());
    const int region = t.power->region_of_tile(t.tile(0), VCCT, HSSI_TILE_REGION::BY_SUPPLY_NET);
    const std::string key = "HSSI_VOLTAGE_VCCT_GXB_" + DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(
                                                           static_cast<DEV_POWER_REGION_ENUM>(region));
    std::string value;
    EXPECT_TRUE(tst_get_value("General Section", key, &value)) << key;
    EXPECT_EQ(value, "1030");
    EXPECT_EQ(tst_get_value("General Section", "HSSI_PRINT_VOLTAGE_BAD_SETTING", &value), bad_setting);
    // A later pass of the process writes nothing again.
    const size_t count = tst_section_value_count("General Section");
    t.chip_db_entry.set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(7),
                                             static_cast<DEV_POWER_REGION_ENUM>(region), 500, 0);
    t.power->record_regression_voltages();
    EXPECT_EQ(tst_section_value_count("General Section"), count);
    tst_set_regtest_mode(false);
}

TEST_F(ZB_POST_PLACEMENT, RegressionValuesForOnInUpperCase) { expect_regression_values(*this, "ON", false); }
TEST_F(ZB_POST_PLACEMENT, RegressionValuesForOffAreWrittenAsForOn) { expect_regression_values(*this, "off", false); }
TEST_F(ZB_POST_PLACEMENT, RegressionValuesForAnyOtherSettingComeWithTheBadSettingNote) {
    expect_regression_values(*this, "yes", true);
}

TEST_F(ZB_POST_PLACEMENT, OutsideRegressionModeNoValueIsReadOrWritten) {
    tst_set_value("General Section", "HSSI_PRINT_VOLTAGE", "on");
    place_channel();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(tst_section_value_count("General Section"), 1u);
}

}  // namespace

namespace {

// An RREF pin of the left side follows the left VCCEHT net: off when the net is off, unset when not.
TEST_F(ZB_POST_PLACEMENT, AnRrefPinFollowsTheVccehtNetOfItsSide) {
    DEV_PKG_INFO& pkg = *part.part->device.device().get_pkg_info();
    const int pin = dev_pkg_info_add_pin(pkg, "RREF_0");
    dev_pkg_info_set_pin_string_data(pkg, pin, 0, "RREF_0");
    dev_pkg_info_set_pin_string_data(pkg, pin, 1, "RREF_BL");
    chip_db_entry.set_voltage_at_pin(pin, 9);
    ACCESS::power_net_map(*power).at("VCCEHT_L").m_voltage = 1;
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(pin), 1);
    ACCESS::power_net_map(*power).at("VCCEHT_L").m_voltage = 0;
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(pin), 0);
    // Another kind of pin is left alone, and so is an RREF pin whose kind is too short for a side code
    // of two letters (and that names no bank).
    const int other = dev_pkg_info_add_pin(pkg, "RX_0");
    dev_pkg_info_set_pin_string_data(pkg, other, 1, "RX_BL");
    const int short_kind = dev_pkg_info_add_pin(pkg, "RREF_1");
    dev_pkg_info_set_pin_string_data(pkg, short_kind, 1, "RREF_L");
    for (int pin_id : {other, short_kind}) chip_db_entry.set_voltage_at_pin(pin_id, 9);
    ACCESS::power_net_map(*power).at("VCCEHT_L").m_voltage = 1;
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(other), 9);
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(short_kind), 9);
}

}  // namespace

namespace {

long long supply_voltage_param(const CDB_ATOM_NODE* atom, int supply) {
    long long value = -1;
    cga_current_interface()->get_int_data(atom, CUT_HSSI_PMA_SUPPLY_VOLTAGE_PARAM_BASE + supply, &value);
    return value;
}

int power_mode_param(const CDB_ATOM_NODE* atom, int supply) {
    int value = -1;
    cga_current_interface()->get_enum_data(atom, CUT_HSSI_PMA_POWER_MODE_PARAM_BASE + supply, &value);
    return value;
}

// The atom-parameter lines among the debug lines printed so far.
std::vector<std::string> update_lines() {
    std::vector<std::string> lines;
    for (const std::string& line : MSG_SINK::get().debug_lines())
        if (line.rfind("Update atoms for ", 0) == 0) lines.push_back(line);
    return lines;
}

// One duplex channel and the auxiliary blocks in the first tile of a one-strip part: the strip-wide
// rule switches the strip's VCCEHT rail on (1200 mV, its first valid voltage), so every rail of the
// side is on and each net's users in its tiles learn the net's voltage, nets in name order.
TEST_F(ZB_POST_PLACEMENT, AtomsOnPoweredTilesLearnTheirRailsVoltages) {
    msg_set_debug_level(2);
    place_aux_blocks();
    place_channel();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(update_lines(),
              (std::vector<std::string>{"Update atoms for 1200", "Update atoms for 1200 4 ", "Update atoms for 1800",
                                        "Update atoms for 1800 2 ", "Update atoms for 1030", "Update atoms for 1030 1 ",
                                        "Update atoms for 1030", "Update atoms for 1030 1 "}));
    const CDB_ATOM_NODE* tx = design->channels[0].tx_buf;
    const CDB_ATOM_NODE* rx = design->channels[0].rx_buf;
    const struct {
        const CDB_ATOM_NODE* atom;
        int supply;
        long long mv;  // -1: not written
        int mode;
    } cases[] = {{tx, VCCT, 1030, 0},
                 {tx, VCCH, 1800, 1},
                 {tx, VCCEHT, 1200, 1},
                 {tx, VCCR, -1, -1},
                 {rx, VCCR, 1030, 0},
                 {rx, VCCH, 1800, 1},
                 {rx, VCCT, -1, -1},
                 {design->pma_aux, VCCEHT, 1200, 1},
                 {design->pm_uc, VCCEHT, 1200, 1},
                 // Unplaced: no tile, no parameters.
                 {design->channels[1].tx_buf, VCCT, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(supply_voltage_param(c.atom, c.supply), c.mv) << c.atom->get_string_hpath() << " " << c.supply;
        EXPECT_EQ(power_mode_param(c.atom, c.supply), c.mode) << c.atom->get_string_hpath() << " " << c.supply;
    }
}

// Rails that are off (0 mV) or unset have no atoms to update and print nothing.
TEST_F(ZB_POST_PLACEMENT, RailsThatAreOffOrUnsetTouchNoAtom) {
    msg_set_debug_level(2);
    place_aux_blocks();
    place_channel();
    HSSI_POWER_SUPPLY_USERS(*power).collect_supply_users();
    for (auto& [name, net] : ACCESS::power_net_map(*power))
        chip_db_entry.set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(net.m_power_supply),
                                               static_cast<DEV_POWER_REGION_ENUM>(net.m_pin_power_regions.front()),
                                               name == "VCCT_GXB_L" ? 0 : -1, 0);
    CUT_ZB_HSSI_PMA_UTIL pma(nullptr);
    power->update_atom_power_parameters(&pma);
    EXPECT_TRUE(update_lines().empty());
    EXPECT_EQ(supply_voltage_param(design->channels[0].tx_buf, VCCT), -1);
}

// The tile list as given: a gid twice counts its users twice; the opening line only above 1000 mV.
TEST_F(ZB_POST_PLACEMENT, TileAtomsAreCountedPerListedTileAndAnnouncedAbove1V) {
    msg_set_debug_level(2);
    place_channel();
    HSSI_POWER_SUPPLY_USERS(*power).collect_supply_users();
    CUT_ZB_HSSI_PMA_UTIL pma(nullptr);
    const std::vector<unsigned> tiles = {static_cast<unsigned>(tile(0)), static_cast<unsigned>(tile(1)),
                                         static_cast<unsigned>(tile(0))};
    EXPECT_EQ(power->update_tile_atoms(&tiles, VCCT, 900, &pma), 2u);
    EXPECT_EQ(power_mode_param(design->channels[0].tx_buf, VCCT), 0);
    EXPECT_EQ(power->update_tile_atoms(&tiles, VCCT, 1120, &pma), 2u);
    EXPECT_EQ(supply_voltage_param(design->channels[0].tx_buf, VCCT), 1120);
    EXPECT_EQ(power_mode_param(design->channels[0].tx_buf, VCCT), 1);
    const std::vector<unsigned> none;
    EXPECT_EQ(power->update_tile_atoms(&none, VCCT, 1120, &pma), 0u);
    EXPECT_EQ(update_lines(),
              (std::vector<std::string>{"Update atoms for 900 2 ", "Update atoms for 1120", "Update atoms for 1120 2 ",
                                        "Update atoms for 1120", "Update atoms for 1120 0 "}));
    EXPECT_INTERNAL_ERROR(power->update_tile_atoms(nullptr, VCCT, 1120, &pma), "block_gids != NULL");
}

// An atom that may not change keeps its parameters, with a trace, and still counts.
TEST_F(ZB_POST_PLACEMENT, ARefusedWriteIsTracedAndTheAtomStillCounts) {
    msg_set_debug_level(2);
    place_channel();
    HSSI_POWER_SUPPLY_USERS(*power).collect_supply_users();
    CUT_ZB_HSSI_PMA_UTIL pma(nullptr);
    const std::vector<unsigned> tiles = {static_cast<unsigned>(tile(0))};
    cdb_atom_node_set_modifiable(*design->channels[0].tx_buf, false);
    EXPECT_EQ(power->update_tile_atoms(&tiles, VCCT, 1030, &pma), 1u);
    EXPECT_EQ(supply_voltage_param(design->channels[0].tx_buf, VCCT), -1);
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Power supply: tx_buf0 keeps its power mode of supply 30"),
              lines.end());
}

TEST_F(ZB_POST_PLACEMENT, WithTheUpdateSwitchOffTheAtomsAreCountedButNotWritten) {
    cfg_set_value("hssi_fpp_power_supply_update_atom_parameters", "off");
    place_channel();
    HSSI_POWER_SUPPLY_USERS(*power).collect_supply_users();
    const std::vector<unsigned> tiles = {static_cast<unsigned>(tile(0))};
    EXPECT_EQ(power->update_tile_atoms(&tiles, VCCR, 1030, nullptr), 1u);
    EXPECT_EQ(supply_voltage_param(design->channels[0].rx_buf, VCCR), -1);
    cfg_set_value("hssi_fpp_power_supply_update_atom_parameters", "on");
}

}  // namespace

namespace {

// A net whose first pin region is 0 takes the highest voltage of its tiles' regions to all of them; with
// none set anywhere the regions and the net stay unset (not 0 V).
TEST_F(ZB_POST_PLACEMENT, ANetWithoutAPinRegionSpreadsItsTilesHighestVoltageOrStaysUnset) {
    HSSI_POWER_NET& net = ACCESS::power_net_map(*power).at("VCCR_GXB_L");
    net.m_pin_power_regions = {0};
    const auto region = [&](size_t n) { return static_cast<DEV_POWER_REGION_ENUM>(tile_region(n)); };
    HSSI_POWER_REGION_COMMIT(*power).spread_region_voltages();
    EXPECT_EQ(net.m_voltage, 0);
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCR), region(0), 0), -1);
    chip_db_entry.set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCR), region(0), 1030, 0);
    chip_db_entry.set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCR), region(1), 1120, 0);
    HSSI_POWER_REGION_COMMIT(*power).spread_region_voltages();
    EXPECT_EQ(net.m_voltage, DEV_VOLTAGE_INFO::voltage_mv_to_enum(1120));
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCR), region(0), 0), 1120);
    EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCR), region(1), 0), 1120);
}

}  // namespace

namespace {

struct ZB_TWO_STRIPS : ZB_POST_PLACEMENT_BASE {
    ZB_TWO_STRIPS() : ZB_POST_PLACEMENT_BASE(2) {}
    int voltage(int supply, int region) const {
        return chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                      static_cast<DEV_POWER_REGION_ENUM>(region), 0);
    }
    int region_of(size_t strip, size_t n) const {
        return power->region_of_tile(static_cast<int>(part.part->strips.at(strip).tiles.at(n)), VCCT,
                                     HSSI_TILE_REGION::BY_TILE_NAME);
    }
};

// The whole road on a part of two strips, one on each side, with a channel and the auxiliary blocks
// in the right one only: the right side's rails come on, its VCCEHT rail is VCCEHT_R in region 18,
// the idle left side is off, and the RREF pins are written.
TEST_F(ZB_TWO_STRIPS, OnlyTheUsedSideIsPoweredAndItsVccehtRailIsTheRightOne) {
    const SYNTH_XCVR_STRIP& right = part.part->strips[1];
    place(design->pma_aux, right.pma_aux);
    place(design->pm_uc, right.pm_uc);
    cga_current_interface()->set_enum_data(design->pma_aux, PM_AUX_MODE, 7);
    cga_current_interface()->set_enum_data(design->pm_uc, PM_UC_MODE, 7);
    place(design->channels[2].tx_buf, right.channels.at(0).tx_buf);
    place(design->channels[2].rx_buf, right.channels.at(0).rx_buf);
    DEV_PKG_INFO& pkg = *part.part->device.device().get_pkg_info();
    std::vector<int> rref_pins;
    for (const char* side : {"RREF_BL", "RREF_BR"}) {
        const int pin = dev_pkg_info_add_pin(pkg, side);
        dev_pkg_info_set_pin_string_data(pkg, pin, 0, side);
        dev_pkg_info_set_pin_string_data(pkg, pin, 1, side);
        chip_db_entry.set_voltage_at_pin(pin, 9);
        rref_pins.push_back(pin);
    }
    msg_set_debug_level(2);
    EXPECT_TRUE(power->post_process_legal_placement());

    // Every tile region of a side, both tiles of its strip alike.
    const std::map<int, int> left_mv = {{VCCT, 0}, {VCCR, 0}, {VCCH, 0}, {VCCEHT, 0}};
    const std::map<int, int> right_mv = {{VCCT, 1030}, {VCCR, 1030}, {VCCH, 1800}, {VCCEHT, 1200}};
    for (size_t n = 0; n < 2; ++n) {
        for (const auto& [supply, mv] : left_mv) EXPECT_EQ(voltage(supply, region_of(0, n)), mv) << supply << " L" << n;
        for (const auto& [supply, mv] : right_mv)
            EXPECT_EQ(voltage(supply, region_of(1, n)), mv) << supply << " R" << n;
    }
    EXPECT_EQ(voltage(VCCEHT, 17), 0);
    EXPECT_EQ(voltage(VCCEHT, 18), 1200);
    EXPECT_EQ(mode(design->pm_uc, PM_UC_MODE), 0);
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 1);
    // The idle side's rails are off: only the right one's users are updated.
    EXPECT_EQ(update_lines(),
              (std::vector<std::string>{"Update atoms for 1200", "Update atoms for 1200 4 ", "Update atoms for 1800",
                                        "Update atoms for 1800 2 ", "Update atoms for 1030", "Update atoms for 1030 1 ",
                                        "Update atoms for 1030", "Update atoms for 1030 1 "}));
    // ZB never sets a VCCEHT net's voltage code, so the RREF pins are left unset, whatever they held.
    for (int pin : rref_pins) EXPECT_EQ(chip_db_entry.get_voltage_at_pin(pin), 0);
}

}  // namespace

namespace {

// A part of 160 tiles, four more than the device database has tile regions for: two neighbouring tiles
// of a strip share a region, which answers to either tile's name.
struct ZB_SHARED_REGIONS : ZB_POST_PLACEMENT_BASE {
    ZB_SHARED_REGIONS() : ZB_POST_PLACEMENT_BASE(8, 117) {}
};

// A channel in the last tile of the last strip: the region it shares with the tile before it comes on,
// and the channel's atoms and the rule checks' query learn the rail's voltage.
TEST_F(ZB_SHARED_REGIONS, AChannelInTheLastTilePowersTheRegionItShares) {
    const SYNTH_XCVR_STRIP& last = part.part->strips.back();
    const auto tile = static_cast<int>(last.tiles.back());
    const auto neighbour = static_cast<int>(last.tiles[last.tiles.size() - 2]);
    const int region = power->region_of_tile(tile, VCCT, HSSI_TILE_REGION::BY_TILE_NAME);
    ASSERT_GT(region, 0);
    EXPECT_EQ(power->region_of_tile(neighbour, VCCT, HSSI_TILE_REGION::BY_TILE_NAME), region);
    EXPECT_NE(power->region_of_tile(static_cast<int>(last.tiles[last.tiles.size() - 3]), VCCT,
                                    HSSI_TILE_REGION::BY_TILE_NAME),
              region);

    const CDB_ATOM_NODE* tx = design->channels[0].tx_buf;
    place(tx, last.channels.back().tx_buf);
    place(design->channels[0].rx_buf, last.channels.back().rx_buf);
    EXPECT_TRUE(power->post_process_legal_placement());
    for (int supply : {VCCT, VCCR})
        EXPECT_EQ(chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                         static_cast<DEV_POWER_REGION_ENUM>(region), 0),
                  1030)
            << supply;
    EXPECT_EQ(supply_voltage_param(tx, VCCT), 1030);
    EXPECT_EQ(power->get_supply_voltage_at_gid(VCCT, static_cast<int>(last.channels.back().tx_buf)),
              DEV_VOLTAGE_INFO::voltage_mv_to_enum(1030));
}

}  // namespace
