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
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/emif/emif_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "power/hssi_fpp_power_supply.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;
constexpr int VCCEHT = 34;
constexpr unsigned PM_UC_MODE = 57296;
constexpr unsigned PM_AUX_MODE = 56993;

struct ZB_POST_PLACEMENT : ::testing::Test {
    ZB_PART part{12};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 2, .aux_blocks = true});
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    std::unique_ptr<PCC_MODULE> module;
    HSSI_FPP_POWER_SUPPLY* power = nullptr;

    ZB_POST_PLACEMENT() {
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
    ~ZB_POST_PLACEMENT() override {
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
    int tile_voltage(int supply, size_t n) const {
        return chip_db_entry.get_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, false)), 0);
    }
    static int mode(const CDB_ATOM_NODE* atom, unsigned key) {
        int value = -1;
        cga_current_interface()->get_enum_data(atom, key, &value);
        return value;
    }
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
    EXPECT_EQ(power->m_strip_power_up.at(0), true);
    EXPECT_EQ(power->m_tile_power_up.at(tile(1)), true);
    EXPECT_TRUE(power->m_tile_supply_atoms.empty());
}

TEST_F(ZB_POST_PLACEMENT, AStripOfAuxBlocksAloneIsPoweredDownUnlessTheMemoryInterfaceNeedsIt) {
    place_aux_blocks();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(mode(design->pm_uc, PM_UC_MODE), 1);
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 0);
    EXPECT_EQ(power->m_strip_power_up.at(0), false);
    for (int supply : {VCCT, VCCR, VCCH}) {
        EXPECT_EQ(tile_voltage(supply, 0), 0) << supply;
        EXPECT_EQ(tile_voltage(supply, 1), 0) << supply;
    }
    // One strip serves either column.
    emif_set_io_columns_require_hssi_aux(true, false, true);
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(mode(design->pma_aux, PM_AUX_MODE), 1);
    EXPECT_EQ(power->m_strip_power_up.at(0), true);
}

TEST_F(ZB_POST_PLACEMENT, AnUndeclaredSupplyIsClearedAndTheIOPeripheryDecidesTheResult) {
    place_aux_blocks();
    place_channel();
    const int region = power->region_of_tile(tile(0), VCCT, false);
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
    EXPECT_TRUE(power->m_strip_supply_atoms.empty());
    cfg_set_value("check_all_fpp_cells_are_placed", "off");
}

TEST_F(ZB_POST_PLACEMENT, StripMapsListEveryTileAndSortTheUsersByStrip) {
    place_aux_blocks();
    place_channel();
    power->collect_supply_users();
    power->build_strip_tile_map();
    ASSERT_EQ(power->m_strip_tiles.size(), 1u);
    EXPECT_EQ(power->m_strip_tiles.at(0), (std::vector<int>{tile(0), tile(1)}));
    EXPECT_EQ(power->m_strip_aux_atoms.at(0).size(), 2u);
    // The strip supply's users: the TX buffer and the two auxiliary blocks.
    EXPECT_EQ(power->m_strip_supply_atoms.at(0).size(), 3u);
    EXPECT_EQ(power->m_tile_supply_atoms.at({tile(0), VCCT}).size(), 1u);
}

// Three strips, the middle one without transceivers: the outer strips follow their columns' answers,
// the middle one is powered down.
TEST_F(ZB_POST_PLACEMENT, AnUnusedStripBetweenTwoOthersIsPoweredDown) {
    CDB_ATOM_NODE* channel = design->channels[0].tx_buf;
    CDB_ATOM_NODE* aux = design->pma_aux;
    power->m_strip_supply_atoms = {{0, {aux}}, {1, {aux}}, {2, {aux}}};
    power->m_strip_aux_atoms = {{0, {aux}}, {1, {aux}}, {2, {aux}}};
    emif_set_io_columns_require_hssi_aux(true, true, true);
    power->set_pma_aux_power_modes();
    EXPECT_EQ(power->m_strip_power_up, (std::map<int, bool>{{0, true}, {1, false}, {2, true}}));
    emif_set_io_columns_require_hssi_aux(true, false, true);
    power->m_strip_supply_atoms[1].push_back(channel);
    power->set_pma_aux_power_modes();
    EXPECT_EQ(power->m_strip_power_up, (std::map<int, bool>{{0, false}, {1, true}, {2, true}}));
    // A memory interface that cannot answer yet stops the run.
    emif_set_io_columns_require_hssi_aux(false, false, false);
    EXPECT_INTERNAL_ERROR(power->set_pma_aux_power_modes(),
                          "EMIF::do_io_columns_require_hssi_aux() called before all the I/O cells were placed");
}

TEST_F(ZB_POST_PLACEMENT, AnAtomThatMayNotChangeKeepsItsModeButCountsAsPoweredUp) {
    place_aux_blocks();
    place_channel();
    cdb_atom_node_set_modifiable(*design->pma_aux, false);
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_NE(mode(design->pma_aux, PM_AUX_MODE), 1);
    EXPECT_EQ(power->m_strip_power_up.at(0), true);
}

}  // namespace

namespace {

// The strip-wide rule alone: the tiles' regions preset, a pinned VCCR net keeps its voltages.
TEST_F(ZB_POST_PLACEMENT, AStripRunsAtItsHighestVoltageAndSwitchesOnItsVccehtRail) {
    power->build_strip_tile_map();
    const auto set = [&](int supply, size_t n, int mv) {
        chip_db_entry.set_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, true)), mv, 0);
    };
    const auto get = [&](int supply, size_t n) {
        return chip_db_entry.get_power_region_voltage(
            static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
            static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(tile(n), supply, true)), 0);
    };
    for (int supply : {VCCT, VCCR}) {
        set(supply, 0, 1030);
        set(supply, 1, 1120);
    }
    for (auto& [name, net] : power->m_power_net_map)
        if (net.m_power_supply == VCCR) net.m_pin_power_supply = VCCH;
    EXPECT_TRUE(power->apply_strip_wide_voltages());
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
    const int region = t.power->region_of_tile(t.tile(0), VCCT, false);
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
    power->m_power_net_map.at("VCCEHT_L").m_voltage = 1;
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(pin), 1);
    power->m_power_net_map.at("VCCEHT_L").m_voltage = 0;
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(pin), 0);
    // Another kind of pin is left alone.
    const int other = dev_pkg_info_add_pin(pkg, "RX_0");
    dev_pkg_info_set_pin_string_data(pkg, other, 1, "RX_BL");
    chip_db_entry.set_voltage_at_pin(other, 9);
    power->set_rref_pin_voltages();
    EXPECT_EQ(chip_db_entry.get_voltage_at_pin(other), 9);
}

}  // namespace
