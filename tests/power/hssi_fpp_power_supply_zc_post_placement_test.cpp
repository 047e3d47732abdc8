// The ZC, ZD and ZE post-placement road: the ZC hook on a generated ZC part (power-net voltages,
// tile groups, 3 V I/O, the six-pack xN check, pin voltages), the copy of power settings onto
// fitter-inserted atoms, the pin-voltage choices of the ZD and ZE variants with the HPS option, and
// the ZC atom power parameters.
#include "entry/hssi_module_factory.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/cut/cut_quad_down_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_enum_translator_testing.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform/dev/dev_power_supply_info_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/gen/big_time.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/hdb/hdb_namespace_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/vhd/vhd_root_testing.h"
#include "platform/vtl/vtl_bit_vector.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_design.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"
#include "power/hssi_fpp_power_supply_zc.h"
#include "power/hssi_power_voltage_rules.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hssi_fpp_power_supply_zc_post_placement_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr ACF_VARIABLE_TYPE_ENUM SIX_PACK_LEVEL_POWER = static_cast<ACF_VARIABLE_TYPE_ENUM>(829);
constexpr ACF_VARIABLE_TYPE_ENUM PARTITION_POWER_OPTION = static_cast<ACF_VARIABLE_TYPE_ENUM>(182);
constexpr int XN_DIFFERENT_VOLTAGES_ID = 20395;
constexpr int STRIP_WIDE_POWER_NOT_SAME_ID = 18969;

int code(int mv) { return static_cast<int>(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv)); }
const int OFF = code(0);

bool printed(const std::string& line) {
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The production module of a generated part of two strips (a tile each, in a tile block) with the
// I/O-bank locations its rails lead to, the example design of two channels, after create_device; the
// tests set data rates, run create_design and place the cells where they need them.
struct ZC_ROAD : ::testing::Test {
    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    std::unique_ptr<SYNTH_XCVR_DESIGN> design;
    std::unique_ptr<CDB_CHIP_DB_ENTRY> chip_db_entry;
    std::unique_ptr<PCC_MODULE> module;
    std::unique_ptr<PCC_PHASE_DRIVER> run;
    HSSI_FPP_POWER_SUPPLY_ZC* power = nullptr;

    void make(bool six_pack_level_power = false) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZC;
        shape.strips = 2;
        shape.channels_per_strip = 6;
        part = synth_make_xcvr_device(shape);
        part->make_current();
        synth_add_xcvr_io_locations(*part, fpp_device);
        synth_add_xcvr_rail_locations(*part, fpp_device);
        design = synth_make_xcvr_design(*part, {.channels = 2, .aux_blocks = true});
        chip_db_entry = std::make_unique<CDB_CHIP_DB_ENTRY>(&design->netlist());
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), chip_db_entry.get());
        if (six_pack_level_power)
            acf_manager_add_global_assignment(ACF_MANAGER::get(), SIX_PACK_LEVEL_POWER, hdb_option_make_string("on"));
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part->table.family)));
        run = std::make_unique<PCC_PHASE_DRIVER>(module.get(), &fpp_device, &fpp_design, &part->device.device(),
                                                 chip_db_entry.get());
        ASSERT_TRUE(run->run("create_device"));
        power = dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZC*>(hssi_current_power_supply());
        ASSERT_NE(power, nullptr);
    }
    ~ZC_ROAD() override {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
    }
    void create_design() {
        ASSERT_TRUE(run->run("create_design"));
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
    }
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const {
        return fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
    }
    void place(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID gid) const {
        cell_of(atom)->place(fpp_device.get_location_by_payload(gid));
    }
    // Design channel c on channel n of the strip: its buffers and clocking.
    void place_channel(size_t c, size_t strip, size_t n) const {
        const SYNTH_XCVR_CHANNEL& at = part->strips.at(strip).channels.at(n);
        place(design->channels[c].tx_buf, at.tx_buf);
        place(design->channels[c].rx_buf, at.rx_buf);
        place(design->channels[c].cdr_pll, at.cdr_pll);
        place(design->channels[c].tx_cgb, at.tx_cgb);
    }
    static void set_data_rate(const CDB_ATOM_NODE* atom, double mbps) {
        cut_hssi_pma_util_set_data_rate(atom, BIG_TIME(mbps, TIME_UNIT_MBPS));
    }
    int voltage(const std::string& net) const { return ACCESS::power_net_map(*power).at(net).m_voltage; }
    int pin_voltage(const std::string& pin) const {
        return chip_db_entry->get_voltage_at_pin(part->device.device().get_pkg_info()->get_pin_id_by_string(pin));
    }
};

// A used tile's VCCT and VCCR nets take the lowest voltage its cells allow (the higher one when a
// cell's data rate needs it), its strip rail the higher VCCEHT voltage; a tile whose only HSSI element
// is a transceiver block without a cell (a block of the placer's HSSI_XCVR type counts without one)
// runs its rails at their first positive voltage, its strip rail stays off, as does the idle I/O bank
// rail; every pin of a net gets the net's voltage. A calibration engine stands in its tile block's
// auxiliary sub-block, on no tile.
TEST_F(ZC_ROAD, AUsedTileGroupGetsItsVoltagesAndEveryPinOfItsNets) {
    for (const double mbps : {10000.0, 25000.0}) {
        SCOPED_TRACE(mbps);
        make();
        for (CDB_ATOM_NODE* atom : {design->channels[0].tx_buf, design->channels[0].rx_buf}) set_data_rate(atom, mbps);
        create_design();
        // The generated blocks draw the tile rails: the cells require what their data rate allows.
        EXPECT_TRUE(cell_of(design->channels[0].tx_buf)
                        ->has_requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT), FPP_VAL()));
        EXPECT_TRUE(cell_of(design->channels[0].rx_buf)
                        ->has_requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCR), FPP_VAL()));
        place_channel(0, 0, 0);
        place(design->pm_uc, part->strips[1].pm_uc);
        fpp_device.create_location(FPP_SYMBOL::use("HSSI_XCVR"), "xcvr_1")->set_payload(part->strips[1].tiles[0]);
        EXPECT_TRUE(power->post_process_legal_placement());
        EXPECT_TRUE(MSG_SINK::get().messages().empty());

        const int rail = code(mbps > 12500 ? 1120 : 1030);
        const std::map<std::string, int> expected = {
            {"VCCR_GXB_0", rail},       {"VCCT_GXB_0", rail}, {"VCCEHT_0", code(1800)}, {"VCCR_GXB_1", code(1030)},
            {"VCCT_GXB_1", code(1030)}, {"VCCEHT_1", OFF},    {"VCCEHT_MK2", OFF}};
        for (const auto& [net, value] : expected) {
            EXPECT_EQ(voltage(net), value) << net;
            for (const std::string& pin : ACCESS::power_net_map(*power).at(net).m_src_pins)
                EXPECT_EQ(pin_voltage(pin), value) << pin;
        }
        EXPECT_TRUE(ACCESS::tile_supply_atoms(*power).empty());
        EXPECT_TRUE(printed("hssi_1_0/xhssi_tile_0 has HSSI element"));
        EXPECT_TRUE(printed("hssi_1_0/xhssi_aux has HSSI element"));
        EXPECT_TRUE(printed("Net is empty hssi_0_0 set to 0V"));  // the MK2 rail's bank is idle
        module.reset();
    }
}

// The user's cells of one tile group chose different voltages (a fast transmitter, a slow receiver):
// an error naming the banks and voltages; the group still runs at its highest voltage, and the pins
// get it, but no use-based choice follows.
TEST_F(ZC_ROAD, AGroupWhoseUsersDisagreeIsAnErrorAndRunsAtItsHighest) {
    make();
    set_data_rate(design->channels[0].tx_buf, 25000);
    create_design();
    place_channel(0, 0, 0);
    EXPECT_FALSE(power->post_process_legal_placement());
    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, static_cast<unsigned>(STRIP_WIDE_POWER_NOT_SAME_ID));
    // Characters 5 and 6 of the nets' location names "VCCR_GXB_0" and "VCCT_GXB_0".
    EXPECT_NE(messages[0].text.find("IO Banks < GX  > are within same HSSI strip"), std::string::npos);
    EXPECT_NE(messages[0].text.find("are using 1030 mv 1120 mv  power supplies"), std::string::npos);
    EXPECT_EQ(voltage("VCCR_GXB_0"), code(1120));
    EXPECT_EQ(pin_voltage("VCCR_GXB_0_0"), code(1120));
    EXPECT_FALSE(printed("setup mykon voltage"));
}

// A tile group left without a voltage keeps its strip rail off, unless a 3 V I/O cluster sits where
// its pad's tile text occurs in the group's tile; a cluster without a pad reads "hssi", which every
// generated tile name holds.
TEST_F(ZC_ROAD, AnIdleTileWithA3VIoClusterGetsItsStripRailAt1800) {
    for (const bool io_3v : {false, true}) {
        SCOPED_TRACE(io_3v);
        make();
        create_design();
        if (io_3v) {
            FPP_CELL* cluster = module->create_cell(FPP_SYMBOL::use("IO_CLUSTER"), std::string("io_3v"));
            cluster->add_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("MYKON_3VIO"), FPP_VAL(), 1, 0));
            cluster->place(fpp_device.create_location(FPP_SYMBOL::use("IO_CLUSTER"), "io_3v_location"));
        }
        place_channel(0, 0, 0);
        EXPECT_TRUE(power->post_process_legal_placement());
        EXPECT_EQ(voltage("VCCEHT_1"), io_3v ? code(1800) : OFF);
        EXPECT_EQ(pin_voltage("VCCEHT_1"), io_3v ? code(1800) : OFF);
        EXPECT_EQ(voltage("VCCT_GXB_1"), OFF);
        module.reset();
    }
}

// With six-pack-level power the xN routes decide: a route whose tiles disagree fails the hook at once,
// before any voltage is chosen by use or written to a pin.
TEST_F(ZC_ROAD, ASixPackXnDisagreementFailsBeforeThePinsAreWritten) {
    make(true);
    ASSERT_TRUE(ACCESS::six_pack_level_power(*power));
    // Channel 1 on the other strip's tile, fast: its rails allow only 1120 mV there.
    set_data_rate(design->channels[1].tx_buf, 25000);
    create_design();
    place(design->master_cgb, part->strips[0].master_cgbs.at(0));
    place_channel(0, 0, 0);
    place_channel(1, 1, 0);
    for (const char* pin : {"VCCT_GXB_0_0", "VCCT_GXB_1_0", "VCCEHT_0"})
        chip_db_entry->set_voltage_at_pin(part->device.device().get_pkg_info()->get_pin_id_by_string(pin), 99);

    EXPECT_FALSE(power->post_process_legal_placement());
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].id, static_cast<unsigned>(XN_DIFFERENT_VOLTAGES_ID));
    EXPECT_TRUE(printed("Six pack level power is enabled, enable xn solver"));
    EXPECT_FALSE(printed("setup mykon voltage"));
    for (const char* pin : {"VCCT_GXB_0_0", "VCCT_GXB_1_0", "VCCEHT_0"}) EXPECT_EQ(pin_voltage(pin), 99) << pin;
}

TEST_F(ZC_ROAD, WithoutPowerNetsOrWithUnplacedCellsTheHookDoesNothing) {
    make();
    create_design();
    const int pin = part->device.device().get_pkg_info()->get_pin_id_by_string("VCCT_GXB_0_0");
    chip_db_entry->set_voltage_at_pin(pin, 99);
    cfg_set_value("check_all_fpp_cells_are_placed", "on");
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_EQ(voltage("VCCT_GXB_0"), 0);
    cfg_set_value("check_all_fpp_cells_are_placed", "off");
    ACCESS::power_net_map(*power).clear();
    EXPECT_TRUE(power->post_process_legal_placement());
    EXPECT_TRUE(printed("No Power Region Found for this device, power supply feature disabled"));
    EXPECT_EQ(chip_db_entry->get_voltage_at_pin(pin), 99);
}

// --- power settings of fitter-inserted atoms ----------------------------------------------------

constexpr CGA_PARAM_ID RX_MODE = 4991;
constexpr CGA_PARAM_ID RX_MODE_COPY = 4990;
constexpr CGA_PARAM_ID RX_MK_MODE = 4579;
constexpr CGA_PARAM_ID RX_MK_MODE_COPY = 4578;
constexpr CGA_PARAM_ID RX_MK_BITS = 4501;
constexpr CGA_PARAM_ID RX_RATE_FROM = 4496;
constexpr CGA_PARAM_ID RX_RATE_TO = 4495;
constexpr CGA_PARAM_ID CDR_MK_MODE = 4378;
constexpr CGA_PARAM_ID TX_MODE = 5093;
constexpr CGA_PARAM_ID TX_VCC = 5137;
constexpr CGA_PARAM_ID TX_VCC_COPY = 5138;
constexpr CGA_PARAM_ID TX_MK2_MODE = 4773;
constexpr CGA_PARAM_ID TX_MK2_SETTING = 4812;
constexpr CGA_PARAM_ID TX_MK_BITS = 4547;
constexpr CGA_PARAM_ID TX_RATE_FROM = 4541;
constexpr CGA_PARAM_ID TX_RATE_TO = 4540;
constexpr int UNTOUCHED = 7;

// Atoms of basic types 126 (TX), 121 (RX), 117 (CDR), 139 (mk1 TX) and 136 (mk1 RX), each holding
// UNTOUCHED in every enumerated parameter the copy writes and its own data rate bits.
struct INSERTED_ATOMS : ::testing::Test {
    CDB_NETLIST_BUILDER builder;
    HSSI_FPP_POWER_SUPPLY power;

    CDB_ATOM_NODE* atom(const std::string& name, int basic_type, bool modifiable = true) {
        CDB_ATOM_BUILD build = builder.atom(name, 0).basic_type(static_cast<uint16_t>(basic_type)).modifiable(true);
        for (CGA_PARAM_ID id : {RX_MODE, RX_MODE_COPY, RX_MK_MODE, RX_MK_MODE_COPY, CDR_MK_MODE, TX_MODE, TX_VCC,
                                TX_VCC_COPY, TX_MK2_MODE, TX_MK2_SETTING})
            build.enum_param(id, UNTOUCHED);
        set_bits(build, RX_RATE_FROM, 0b101);
        set_bits(build, TX_RATE_FROM, 0b110);
        build.modifiable(modifiable);
        return build;
    }
    static int get(const CDB_ATOM_NODE* a, CGA_PARAM_ID id) {
        int value = -1;
        cga_current_interface()->get_enum_data(a, id, &value);
        return value;
    }
    static uint64_t bits(const CDB_ATOM_NODE* a, CGA_PARAM_ID id) {
        VTL_BIT_VECTOR v;
        cga_current_interface()->get_bit_vector(a, id, &v);
        return v.to_u64();
    }
    static void set(CDB_ATOM_NODE* a, CGA_PARAM_ID id, int value) {
        cga_current_interface()->set_enum_data(a, id, value);
    }
    static void set_bits(CDB_ATOM_NODE* a, CGA_PARAM_ID id, uint64_t value) {
        cga_current_interface()->set_bit_vector(a, id, VTL_BIT_VECTOR::from_value(value, 32));
    }
};

TEST_F(INSERTED_ATOMS, BothUserSidesAreCopiedSideBySide) {
    CDB_ATOM_NODE* user_tx = atom("tx", 126);
    CDB_ATOM_NODE* user_rx = atom("rx", 121);
    set(user_rx, RX_MODE, 2);
    set(user_rx, RX_MK_MODE, 3);
    set_bits(user_rx, RX_MK_BITS, 0x11);
    set(user_tx, TX_MODE, 1);
    set(user_tx, TX_VCC, 2);
    set(user_tx, TX_MK2_MODE, 2);
    set_bits(user_tx, TX_MK_BITS, 0x22);
    CDB_ATOM_NODE* rx = atom("FITTER_INSERTED_rx", 121);
    CDB_ATOM_NODE* tx = atom("FITTER_INSERTED_tx", 126);
    HSSI_POWER_TILE_GROUP_RULE::copy_tile_group_power_parameters({tx}, {rx}, {}, user_tx, user_rx, nullptr);

    EXPECT_EQ(get(rx, RX_MODE), 2);
    EXPECT_EQ(get(rx, RX_MODE_COPY), 2);
    EXPECT_EQ(get(rx, RX_MK_MODE), 3);
    EXPECT_EQ(get(rx, RX_MK_MODE_COPY), 3);
    EXPECT_EQ(bits(rx, RX_MK_BITS), 0x11u);
    EXPECT_EQ(bits(rx, RX_RATE_TO), 0b101u);
    EXPECT_EQ(get(tx, TX_MODE), 1);
    EXPECT_EQ(get(tx, TX_VCC), 2);
    EXPECT_EQ(get(tx, TX_VCC_COPY), 2);
    EXPECT_EQ(get(tx, TX_MK2_MODE), 2);
    EXPECT_EQ(get(tx, TX_MK2_SETTING), 1);  // power mode 2: setting 1
    EXPECT_EQ(bits(tx, TX_MK_BITS), 0x22u);
    EXPECT_EQ(bits(tx, TX_RATE_TO), 0b110u);
}

TEST_F(INSERTED_ATOMS, WithoutUserAtomsOnlyTheDefaultsOfTheirBasicTypeApply) {
    CDB_ATOM_NODE* rx = atom("rx", 121);
    CDB_ATOM_NODE* tx = atom("tx", 126);
    CDB_ATOM_NODE* cdr = atom("cdr", 117);
    CDB_ATOM_NODE* mk1_tx = atom("mk1_tx", 139);
    HSSI_POWER_TILE_GROUP_RULE::copy_tile_group_power_parameters({tx, mk1_tx}, {rx}, {cdr}, nullptr, nullptr, nullptr);
    EXPECT_EQ(get(rx, RX_MK_MODE), 1);
    EXPECT_EQ(get(rx, RX_MK_MODE_COPY), 1);
    EXPECT_EQ(bits(rx, RX_MK_BITS), 950u);
    EXPECT_EQ(bits(rx, RX_RATE_TO), 0b101u);
    EXPECT_EQ(get(rx, RX_MODE), UNTOUCHED);
    EXPECT_EQ(get(tx, TX_MK2_MODE), 1);
    EXPECT_EQ(get(tx, TX_MK2_SETTING), 0);
    EXPECT_EQ(bits(tx, TX_MK_BITS), 950u);
    EXPECT_EQ(get(tx, TX_MODE), UNTOUCHED);
    EXPECT_EQ(get(cdr, CDR_MK_MODE), UNTOUCHED);
    EXPECT_EQ(get(mk1_tx, TX_MK2_MODE), UNTOUCHED);  // basic type 139 has no default
}

// An mk1 RX user alone: the inserted CDR PLL reloads the reference from the user's 4579, and the
// inserted TX buffers take that, not the user's 4991.
TEST_F(INSERTED_ATOMS, TheCdrReloadOfTheReferenceReachesTheTransmitters) {
    CDB_ATOM_NODE* user_rx = atom("rx", 136);
    set(user_rx, RX_MODE, 2);
    set(user_rx, RX_MK_MODE, 3);
    CDB_ATOM_NODE* cdr = atom("cdr", 117);
    CDB_ATOM_NODE* tx = atom("tx", 139);
    HSSI_POWER_TILE_GROUP_RULE::copy_tile_group_power_parameters({tx}, {}, {cdr}, nullptr, user_rx, nullptr);
    EXPECT_EQ(get(cdr, CDR_MK_MODE), 3);
    EXPECT_EQ(get(tx, TX_MODE), 3);
    EXPECT_EQ(get(tx, TX_VCC), 2);
    EXPECT_EQ(get(tx, TX_VCC_COPY), 2);
    EXPECT_EQ(get(tx, TX_MK2_MODE), UNTOUCHED);  // the user is not of basic type 121
}

TEST_F(INSERTED_ATOMS, AUserPowerModeOutsideOneToThreeLeavesTheSettingAndAFixedAtomKeepsItsOwn) {
    for (const int mode : {0, 4}) {
        CDB_ATOM_NODE* user_tx = atom("tx" + std::to_string(mode), 126);
        set(user_tx, TX_MK2_MODE, mode);
        CDB_ATOM_NODE* tx = atom("FITTER_INSERTED_tx" + std::to_string(mode), 126);
        CDB_ATOM_NODE* fixed = atom("FITTER_INSERTED_fixed" + std::to_string(mode), 126, false);
        HSSI_POWER_TILE_GROUP_RULE::copy_tile_group_power_parameters({tx, fixed}, {}, {}, user_tx, nullptr, nullptr);
        EXPECT_EQ(get(tx, TX_MK2_MODE), mode);
        EXPECT_EQ(get(tx, TX_MK2_SETTING), UNTOUCHED) << mode;
        EXPECT_EQ(get(fixed, TX_MK2_MODE), UNTOUCHED);
    }
}

// --- ZD and ZE pin voltages, the HPS option ---------------------------------------------------------

// A generated part of the family, current with its rails' locations, and its module after
// create_device.
struct RAIL_ROAD {
    explicit RAIL_ROAD(SYNTH_XCVR_FAMILY family, bool zd = false) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = family;
        shape.zd = zd;
        part = synth_make_xcvr_device(shape);
        synth_add_xcvr_pads(*part);
        part->make_current();
        synth_add_xcvr_io_locations(*part, fpp_device);
        synth_add_xcvr_rail_locations(*part, fpp_device);
        pflow_env_set_netlist(*PFLOW_ENV::get(), &builder.netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part->table.family)));
        run = std::make_unique<PCC_PHASE_DRIVER>(module.get(), &fpp_device, &fpp_design, &part->device.device(),
                                                 &chip_db_entry);
    }
    ~RAIL_ROAD() {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
        vhd_root_clear_partitions(*VHD_ROOT::get());
    }
    HSSI_FPP_POWER_SUPPLY_ZC* create_device() {
        EXPECT_TRUE(run->run("create_device"));
        return dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZC*>(hssi_current_power_supply());
    }
    // A package net named like its rail, with one pin each, and the rail's supply with its voltages.
    void add_net(const std::string& rail, int supply, const std::vector<int>& voltages_mv,
                 const std::vector<std::string>& row, bool tie_to_ground = false) {
        dev_enum_translator_set_name(static_cast<DEV_POWER_SUPPLY_ENUM>(supply), rail);
        dev_power_supply_info_set_valid_voltages_mv(*part->device.device().get_power_supply_info(),
                                                    static_cast<DEV_POWER_SUPPLY_ENUM>(supply), voltages_mv);
        DEV_PKG_INFO& pkg = *part->device.device().get_pkg_info();
        const int pin = dev_pkg_info_add_pin(pkg, rail);
        dev_pkg_info_set_pin_string_data(pkg, pin, 0, rail);
        if (tie_to_ground) dev_pkg_info_set_pin_bool_data(pkg, pin, 6, true);
        dev_pkg_info_set_net_string_data(pkg, rail, 0, rail);
        dev_pkg_info_set_net_vec_string_data(pkg, rail, 0, {rail});
        dev_pkg_info_set_net_2d_string_data(pkg, rail, 0, {row});
    }
    int pin_voltage(const std::string& pin) const {
        return chip_db_entry.get_voltage_at_pin(part->device.device().get_pkg_info()->get_pin_id_by_string(pin));
    }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    CDB_NETLIST_BUILDER builder;
    CDB_CHIP_DB_ENTRY chip_db_entry{&builder.netlist()};
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    std::unique_ptr<PCC_MODULE> module;
    std::unique_ptr<PCC_PHASE_DRIVER> run;
};

TEST(HpsVcclOption, TriplesOfPwrVcclHpsSetTheUpperCaseEntryAndTheLastOneWins) {
    struct CASE {
        const char* text;
        std::map<std::string, int> expected;
    };
    const CASE cases[] = {
        {"pwr vccl_hps 900", {{"VCCL_HPS", 900}}},
        {"pwr vccl_hps 900 pwr vccl_hps 800", {{"VCCL_HPS", 800}}},
        {"pwr vccl_hps 900 pwr vccl_hps", {{"VCCL_HPS", 0}}},  // a last triple without its value sets 0
        {"PWR vccl_hps 900 pwr VCCL_HPS 900", {}},
        {"x pwr vccl_hps 900", {}},  // words are read three at a time
        {"", {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        acf_manager_add_global_assignment(ACF_MANAGER::get(), PARTITION_POWER_OPTION, hdb_option_make_string(c.text));
        std::map<std::string, int> voltages;
        hssi_get_hps_vccl_voltages(voltages);
        EXPECT_EQ(voltages, c.expected);
    }
}

TEST(HpsVcclOption, APartitionSettingOfMoreThanOneCharacterComesBeforeTheGlobalOne) {
    acf_manager_add_global_assignment(ACF_MANAGER::get(), PARTITION_POWER_OPTION,
                                      hdb_option_make_string("pwr vccl_hps 700"));
    EXPECT_EQ(hssi_get_partition_power_option_text(), "pwr vccl_hps 700");
    HDB_NAMESPACE first(nullptr);
    HDB_NAMESPACE second(nullptr);
    vhd_root_add_partition(*VHD_ROOT::get(), "top", &first);
    vhd_root_add_partition(*VHD_ROOT::get(), "none", nullptr);
    vhd_root_add_partition(*VHD_ROOT::get(), "hps", &second);
    hdb_namespace_add_generated_option(first, PARTITION_POWER_OPTION, hdb_option_make_string("pwr vccl_hps 800"));
    hdb_namespace_add_generated_option(second, PARTITION_POWER_OPTION, hdb_option_make_string("pwr vccl_hps 900"));
    hdb_namespace_add_generated_option(second, PARTITION_POWER_OPTION, hdb_option_make_string("x"));
    EXPECT_EQ(hssi_get_partition_power_option_text(), "pwr vccl_hps 900");
    vhd_root_clear_partitions(*VHD_ROOT::get());
}

// ZE: the monolithic transceiver rails are used by name, a VCCERT_YX rail of a powered-down quad is
// not (0 mV where its supply has it), a tied pin reads 0 mV, and the HPS option overrides a used
// rail of its name; every pin gets its net's voltage.
TEST(ZePinVoltages, UseDownBondingTiesAndTheHpsOptionDecide) {
    _QUAD_DOWN_BOND_INFO_ quad;
    quad.m_quad_key = "q";
    quad.m_quad_name = "1A";
    quad.m_top_blc_gid = 999999;  // no block of the part: nothing else is disabled
    quad.m_is_powered_down = true;
    cut_ze_set_info_for_hssi_powered_down_quads({{"q", quad}});
    acf_manager_add_global_assignment(ACF_MANAGER::get(), PARTITION_POWER_OPTION,
                                      hdb_option_make_string("pwr vccl_hps 950"));
    RAIL_ROAD road(SYNTH_XCVR_FAMILY::ZE);
    road.add_net("VCCERT_YX_1A", 600, {0, 900}, {"-", "VCCERT_YX_1A", "y4470c", "U0"});
    road.add_net("VCCERT_YX_1B", 601, {0, 900}, {"-", "VCCERT_YX_1B", "y4470c", "U0"});
    road.add_net("VCCEHT_YX_GND", 602, {1200}, {"-", "VCCEHT_YX_GND", "y4470c", "U0"}, true);
    road.add_net("VCC_HSSI_VCCL_HPS", 603, {900, 950}, {"-", "VCC_HSSI_VCCL_HPS", "y4470c", "U0"});
    HSSI_FPP_POWER_SUPPLY_ZC* power = road.create_device();
    ASSERT_NE(dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZE*>(power), nullptr);
    // The debug switch also dumps the netlist and the placement once: into a directory of the test's.
    gen_set_db_dir_path(::testing::TempDir() + "ze_pin_voltages");
    cfg_set_value("hssi_debug_msg", "on");
    msg_set_debug_level(2);
    EXPECT_TRUE(power->post_process_legal_placement());

    const std::map<std::string, int> expected = {
        {"VCC_HSSI", code(800)},     {"VCCEHT_YX", code(1200)},  {"VCCERT_YX_1A", code(0)},
        {"VCCERT_YX_1B", code(900)}, {"VCCEHT_YX_GND", code(0)}, {"VCC_HSSI_VCCL_HPS", code(950)},
        {"VCCL_HPS", code(900)},  // the HPS rail: its bank holds no cell, and 900 mV is its only voltage
    };
    for (const auto& [net, value] : expected) {
        EXPECT_EQ(ACCESS::power_net_map(*power).at(net).m_voltage, value) << net;
        EXPECT_EQ(road.pin_voltage(net), value) << net;
    }
    EXPECT_TRUE(printed("Checking ZE quad 1A down bonding status for power net VCCERT_YX_1A: Powered OFF"));
    EXPECT_TRUE(printed("Power Net (HPS): VCC_HSSI_VCCL_HPS, override voltage to 950"));
    EXPECT_TRUE(printed("Set voltage " + std::to_string(code(950)) + " on PIN: VCC_HSSI_VCCL_HPS"));
    cut_ze_clear_info_for_hssi_powered_down_quads();
}

// ZD: a rail whose bank's tile is idle gets its supply's first valid voltage (0 mV here), a rail of a
// used tile its first positive one, the HPS rail the HPS option on top; a tied pin reads 0 mV
// whatever its use.
TEST(ZdPinVoltages, TheTileOfTheBankTheHpsAndTiesDecide) {
    for (const bool hps_cell : {false, true}) {
        SCOPED_TRACE(hps_cell);
        acf_manager_add_global_assignment(ACF_MANAGER::get(), PARTITION_POWER_OPTION,
                                          hdb_option_make_string("pwr vccl_hps 950"));
        RAIL_ROAD road(SYNTH_XCVR_FAMILY::ZC, true);
        const std::string bank = synth_xcvr_io_bank_name(0);
        road.add_net("VCCA_IDLE", 600, {0, 1000}, {"-", "VCCA_IDLE", "y4440c", bank});
        road.add_net("VCCA_TIED", 601, {800, 1000}, {"-", "VCCA_TIED", "y4440c", bank}, true);
        HSSI_FPP_POWER_SUPPLY_ZC* power = road.create_device();
        ASSERT_NE(dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZD*>(power), nullptr);
        // The bank and the HPS stand on blocks of two different tiles.
        const SYNTH_XCVR_STRIP& strip = road.part->strips[0];
        road.fpp_device.get_location(bank)->set_payload(static_cast<FPP_PAYLOAD>(strip.tiles[0]));
        FPP_LOCATION* hps = road.fpp_device.get_location("HPS");
        hps->set_payload(static_cast<FPP_PAYLOAD>(strip.tile_blocks[0]));
        if (hps_cell) road.module->create_cell(FPP_SYMBOL::use("HPS_HPS"), std::string("hps"))->place(hps);
        EXPECT_TRUE(power->post_process_legal_placement());

        const std::map<std::string, int> expected = {{"VCCA_IDLE", code(0)},
                                                     {"VCCA_TIED", code(0)},
                                                     {"VCCEHT", code(1200)},
                                                     {"VCCPLLDIG_HPS", code(hps_cell ? 950 : 900)}};
        for (const auto& [net, value] : expected) {
            EXPECT_EQ(ACCESS::power_net_map(*power).at(net).m_voltage, value) << net;
            EXPECT_EQ(road.pin_voltage(net), value) << net;
        }
    }
}

// --- ZC atom power parameters -----------------------------------------------------------------------

// The RX cluster's RX buffer (type 136) gives its power mode to the cluster's types 174, 138 and 173;
// a cluster without one gives nothing; a TX buffer (type 139) sets its supply setting from its mode.
TEST(ZcAtomPowerParameters, ChannelClustersShareTheirBuffersPowerModes) {
    RAIL_ROAD road(SYNTH_XCVR_FAMILY::ZC);
    HSSI_FPP_POWER_SUPPLY_ZC* power = road.create_device();
    PCC_MODULE& module = *road.module;
    const auto cluster_of = [&](const char* type, const std::string& name, const std::vector<int>& atom_types) {
        FPP_CELL* cluster = module.create_cell(FPP_SYMBOL::use(type), name);
        std::vector<CDB_ATOM_NODE*> atoms;
        for (size_t k = 0; k < atom_types.size(); ++k) {
            CDB_ATOM_NODE* a = road.builder.atom(name + std::to_string(k), 0)
                                   .type(static_cast<uint32_t>(atom_types[k]))
                                   .enum_param(4991, static_cast<int>(10 + k))
                                   .enum_param(5093, static_cast<int>(k == 0 ? 3 : 1));
            cluster->add_child(module.create_cell(FPP_SYMBOL::use("CHILD"), a));
            atoms.push_back(a);
        }
        return atoms;
    };
    const auto get = [](const CDB_ATOM_NODE* a, CGA_PARAM_ID id) {
        int value = -1;
        cga_current_interface()->get_enum_data(a, id, &value);
        return value;
    };
    const std::vector<CDB_ATOM_NODE*> rx = cluster_of("HSSI_RX_CHANNEL_CLUSTER", "rx", {174, 136, 138, 136, 173});
    const std::vector<CDB_ATOM_NODE*> lone = cluster_of("HSSI_RX_CHANNEL_CLUSTER", "lone", {174});
    const std::vector<CDB_ATOM_NODE*> tx = cluster_of("HSSI_TX_CHANNEL_CLUSTER", "tx", {139, 139});
    power->update_atom_power_parameters(nullptr);
    // The last RX buffer read decides (its 4991 is 13).
    EXPECT_EQ(get(rx[0], 16145), 13);
    EXPECT_EQ(get(rx[2], 5041), 13);
    EXPECT_EQ(get(rx[4], 16135), 13);
    EXPECT_EQ(get(lone[0], 16145), -1);
    EXPECT_EQ(get(tx[0], 5138), 2);  // mode 3
    EXPECT_EQ(get(tx[0], 5137), 2);
    EXPECT_EQ(get(tx[1], 5137), 1);
}

}  // namespace

}  // namespace hssi_fpp_power_supply_zc_post_placement_test
