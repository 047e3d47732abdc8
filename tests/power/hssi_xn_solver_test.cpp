// The xN voltage solver: the narrowing of tile voltage sets over the groups of tiles that xN routes
// join, the ZC agreement check, and the power-supply feature's side on a generated ZB part: the
// tiles and groups it records, the voltages it writes and the report of a run of tiles left without
// a common voltage.
#include "power/hssi_xn_solver.h"

#include "entry/hssi_module_factory.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_power_xn_voltages.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include "platform/wys/wys_info_testing.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hssi_xn_solver_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int ALL = -1;

// A solver with one supply of three voltages (bits: 1030, 1120, 1200 mV) and `tiles` tiles.
struct SMALL_SOLVER {
    HSSI_XN_SOLVER solver;
    explicit SMALL_SOLVER(int tiles, std::vector<int32_t> own) {
        solver.add_supply(VCCT, {1200, 1030, 1120});
        for (int t = 0; t < tiles; ++t)
            solver.find_or_add_tile(static_cast<uint32_t>(100 + t))->m_own_masks[0] = own[t];
    }
    void group(uint32_t first, uint32_t last, int32_t mask = 0b111) {
        HSSI_XN_GROUP* g = solver.add_group(nullptr);
        g->m_first = first;
        g->m_last = last;
        g->m_masks[0] = mask;
    }
    std::vector<int32_t> solved() {
        EXPECT_TRUE(solver.solve());
        std::vector<int32_t> out;
        for (const HSSI_XN_TILE* tile : solver.tiles()) out.push_back(tile->m_solved_masks[0]);
        return out;
    }
};

TEST(HssiXnSolver, TilesAndGroupsAreNumberedInCreationOrderWithNoConstraint) {
    HSSI_XN_SOLVER solver;
    solver.add_supply(VCCR, {1120, 1030});
    solver.add_supply(VCCT, {1030});
    solver.add_supply(VCCR, {1200, 1030});  // replaces the earlier list, sorted
    EXPECT_EQ(solver.supplies().at(VCCR), (std::vector<int>{1030, 1200}));
    EXPECT_EQ(solver.supply_index(VCCR), 1u);
    HSSI_XN_TILE* first = solver.find_or_add_tile(7);
    HSSI_XN_TILE* second = solver.find_or_add_tile(3);
    EXPECT_EQ(solver.find_or_add_tile(7), first);
    EXPECT_EQ(second->m_index, 1u);
    EXPECT_EQ(second->m_own_masks, (std::vector<int32_t>{ALL, ALL}));
    EXPECT_EQ(second->m_solved_masks, (std::vector<int32_t>{ALL, ALL}));
    EXPECT_EQ(solver.find_tile(99), nullptr);
    const HSSI_XN_GROUP* group = solver.add_group(nullptr);
    EXPECT_EQ(group->m_index, 0u);
    EXPECT_EQ(group->m_masks, (std::vector<int32_t>{ALL, ALL}));
    EXPECT_INTERNAL_ERROR(solver.supply_index(33), "id < m_power_supply_to_valid_voltages_map.size()");
}

TEST(HssiXnSolver, NarrowingReachesAFixedPointAcrossOverlappingGroups) {
    struct CASE {
        const char* name;
        std::vector<int32_t> own;
        std::vector<std::vector<int32_t>> groups;  // first, last, mask
        std::vector<int32_t> expected;
    };
    const CASE cases[] = {
        {"no groups: every tile keeps its own set", {0b011, ALL, 0b110}, {}, {0b011, ALL, 0b110}},
        // Group 1 narrows tile 1 to 1120, which group 0 then carries into tile 0.
        {"a restriction travels through a shared tile",
         {0b011, ALL, 0b110, 0b001},
         {{0, 1, 0b111}, {1, 2, 0b111}},
         {0b010, 0b010, 0b010, 0b001}},
        {"a group of a source outside every tile constrains nothing", {0b001, 0b100}, {{0, 1, ALL}}, {0b001, 0b100}},
        {"an unconstrained tile takes the group's intersection", {ALL, 0b100}, {{0, 1, 0b111}}, {0b100, 0b100}},
        {"tiles that share nothing are left empty", {0b001, 0b100}, {{0, 1, 0b111}}, {0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SMALL_SOLVER s(static_cast<int>(c.own.size()), c.own);
        for (const std::vector<int32_t>& g : c.groups)
            s.group(static_cast<uint32_t>(g[0]), static_cast<uint32_t>(g[1]), g[2]);
        EXPECT_EQ(s.solved(), c.expected);
    }
}

TEST(HssiXnSolver, TheZcCheckNamesTheBanksOfTheFirstDisagreeingGroup) {
    const std::map<int, std::string> names = {{100, "t0"}, {101, "t1"}, {102, "t2"}};
    const std::map<std::string, std::string> banks = {{"t0", "1C"}, {"t2", "1E"}};
    struct CASE {
        const char* name;
        std::vector<int32_t> own;
        bool agree;
        std::string banks;
    };
    const CASE cases[] = {
        {"tiles that already agree", {0b010, 0b010, 0b010}, true, ""},
        {"a tile that allows more than the others", {0b010, 0b011, 0b010}, false, "IO < 1C > to IO < 1E >"},
        // An unconstrained tile inside a constraining span differs from the group's intersection.
        {"an unconstrained tile in the span", {0b010, ALL, 0b010}, false, "IO < 1C > to IO < 1E >"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        MSG_SINK::get().clear();
        SMALL_SOLVER s(3, c.own);
        s.group(0, 2);
        s.group(1, 1, ALL);  // a source outside every tile: never a disagreement
        EXPECT_EQ(s.solver.check_zc_xn_voltages(names, banks), c.agree);
        const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
        ASSERT_EQ(messages.size(), c.agree ? 0u : 1u);
        if (!c.agree) {
            EXPECT_EQ(messages[0].id, 20395u);
            EXPECT_NE(messages[0].text.find("xN line from  " + c.banks + " have different"), std::string::npos);
        }
    }
    // A tile without a name or a name without a bank reads as an empty bank.
    MSG_SINK::get().clear();
    SMALL_SOLVER s(3, {0b010, 0b001, 0b010});
    s.group(1, 2);
    EXPECT_FALSE(s.solver.check_zc_xn_voltages({}, banks));
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_NE(MSG_SINK::get().messages()[0].text.find("from  IO <  > to IO <  >"), std::string::npos);
}

// The example design on a generated ZB part of two tiles, after create_design; the tests place the
// cells where they need them.
struct XN_ON_A_PART : ::testing::Test {
    ZB_PART part{12};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 2});
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    std::unique_ptr<PCC_MODULE> module;
    HSSI_FPP_POWER_SUPPLY* power = nullptr;

    XN_ON_A_PART() {
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
        PCC_PHASE_DRIVER run(module.get(), &part.fpp_device, &part.fpp_design, &part.part->device.device(),
                             &chip_db_entry);
        EXPECT_TRUE(run.run("create_device"));
        EXPECT_TRUE(run.run("create_design"));
        power = hssi_current_power_supply();
        ACCESS::strip_tiles(*power)[0] = {tile(0), tile(1)};
        MSG_SINK::get().clear();
    }
    ~XN_ON_A_PART() override {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    }
    int tile(size_t n) const { return static_cast<int>(part.part->strips[0].tiles.at(n)); }
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const {
        return part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
    }
    FPP_LOCATION* location_of(DEV_GLOBAL_ID gid) const { return part.fpp_device.get_location_by_payload(gid); }
    // The master CGB on the first tile's, channel 0's CGB on the first and channel 1's on the
    // channel-8 block of the second tile.
    void place_xn_route() {
        const SYNTH_XCVR_STRIP& strip = part.part->strips[0];
        cell_of(design->master_cgb)->place(location_of(strip.master_cgbs.at(0)));
        cell_of(design->channels[0].tx_cgb)->place(location_of(strip.channels.at(0).tx_cgb));
        cell_of(design->channels[1].tx_cgb)->place(location_of(strip.channels.at(8).tx_cgb));
    }
    int region_voltage(int supply, int tile_gid) const {
        return chip_db_entry.get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                      static_cast<DEV_POWER_REGION_ENUM>(power->region_of_tile(
                                                          tile_gid, supply, HSSI_TILE_REGION::BY_SUPPLY_NET)),
                                                      0);
    }
};

TEST_F(XN_ON_A_PART, TheRouteOfAPlacedSourceSpansTheTilesOfItsDestinations) {
    place_xn_route();
    HSSI_XN_SOLVER solver;
    HSSI_POWER_XN_VOLTAGES(*power).fill_xn_solver(&solver);
    ASSERT_EQ(solver.supplies().size(), 2u);
    ASSERT_EQ(solver.tiles().size(), 2u);
    EXPECT_EQ(solver.tiles()[1]->m_gid, static_cast<uint32_t>(tile(1)));
    // Nothing narrows the rails yet: both tiles allow both voltages.
    EXPECT_EQ(solver.tiles()[0]->m_own_masks, (std::vector<int32_t>{0b11, 0b11}));
    HSSI_POWER_XN_VOLTAGES(*power).link_xn_groups(&solver);
    ASSERT_EQ(solver.groups().size(), 1u);
    const HSSI_XN_GROUP* group = solver.groups()[0];
    EXPECT_EQ(group->m_source, design->master_cgb);
    EXPECT_EQ(group->m_first, 0u);
    EXPECT_EQ(group->m_last, 1u);
    EXPECT_EQ(group->m_masks, (std::vector<int32_t>{0b11, 0b11}));
    // A destination that is not placed joins nothing.
    cell_of(design->channels[1].tx_cgb)->unplace();
    HSSI_XN_SOLVER unplaced;
    HSSI_POWER_XN_VOLTAGES(*power).fill_xn_solver(&unplaced);
    HSSI_POWER_XN_VOLTAGES(*power).link_xn_groups(&unplaced);
    ASSERT_EQ(unplaced.groups().size(), 1u);
    EXPECT_EQ(unplaced.groups()[0]->m_last, 0u);
}

TEST_F(XN_ON_A_PART, ASourceOutsideEveryTileConstrainsNothing) {
    place_xn_route();
    // The master CGB's cell sits on a block above the tiles (the strip's KSMM block stands in).
    cell_of(design->master_cgb)->place(location_of(part.part->strips[0].ksmm));
    HSSI_XN_SOLVER solver;
    HSSI_POWER_XN_VOLTAGES(*power).fill_xn_solver(&solver);
    HSSI_POWER_XN_VOLTAGES(*power).link_xn_groups(&solver);
    ASSERT_EQ(solver.groups().size(), 1u);
    const HSSI_XN_GROUP* group = solver.groups()[0];
    EXPECT_EQ(group->m_masks, (std::vector<int32_t>{ALL, ALL}));
    // Its span is its first destination's tile, widened by the later ones.
    EXPECT_EQ(group->m_first, 0u);
    EXPECT_EQ(group->m_last, 1u);
}

TEST_F(XN_ON_A_PART, TheLowestCommonVoltageIsWrittenPerTileAndSupply) {
    place_xn_route();
    ASSERT_TRUE(HSSI_POWER_XN_VOLTAGES(*power).solve_zb_xn_voltages());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    for (int t : {tile(0), tile(1)})
        for (int supply : {VCCT, VCCR}) EXPECT_EQ(region_voltage(supply, t), 1030);
}

TEST_F(XN_ON_A_PART, AFailedRunWritesTheTilesThatKeptAVoltageAndReportsTheRest) {
    place_xn_route();
    // The second tile's placed cells allow only 1120 mV of VCCT, the first's only 1030 mV.
    HSSI_XN_SOLVER solver;
    HSSI_POWER_XN_VOLTAGES(*power).fill_xn_solver(&solver);
    HSSI_POWER_XN_VOLTAGES(*power).link_xn_groups(&solver);
    solver.tiles()[0]->m_own_masks[0] = 0b01;
    solver.tiles()[1]->m_own_masks[0] = 0b10;
    solver.solve();
    // A channel pad in each tile: the first with both pad strings, the second without its pad text,
    // which must read as unknown rather than as the first pad's.
    const FPP_SYMBOL io_pad = FPP_SYMBOL::use("IO_PAD");
    DEV_DEVICE& device = part.part->device.device();
    if (device.get_pad_info() == nullptr) dev_device_set_pad_info(device, std::make_unique<DEV_PAD_INFO>());
    DEV_PAD_INFO& pads = *device.get_pad_info();
    const auto add_pad = [&](const CDB_ATOM_NODE* tx_buf, DEV_GLOBAL_ID gid, const std::string& pin,
                             const std::string& text) {
        DEV_PAD& record = dev_pad_info_add_pad(pads, gid);
        dev_pad_set_string_data(record, 0, pin);
        if (!text.empty()) dev_pad_set_string_data(record, 4, text);
        FPP_CELL* pad = FPP_CELL::create(&part.fpp_design, module.get());
        pad->set_type(io_pad);
        cell_of(tx_buf)->parent()->add_child(pad);
        pad->place(location_of(gid));
        return pad;
    };
    ASSERT_NE(cell_of(design->channels[0].tx_buf)->parent(), nullptr);
    const FPP_CELL* first_pad =
        add_pad(design->channels[0].tx_buf, part.part->strips[0].channels.at(0).tx_buf, "PIN_A1", "GXBL0_TX_CH0p");
    const FPP_CELL* second_pad =
        add_pad(design->channels[1].tx_buf, part.part->strips[0].channels.at(8).tx_buf, "PIN_B2", "");

    EXPECT_FALSE(HSSI_POWER_XN_VOLTAGES(*power).write_xn_voltages(&solver));
    EXPECT_EQ(region_voltage(VCCR, tile(0)), 1030);
    EXPECT_EQ(region_voltage(VCCR, tile(1)), 1030);
    EXPECT_EQ(region_voltage(VCCT, tile(0)), -1);

    // One error for VCCT over both tiles; VCCR has nothing to report.
    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    ASSERT_EQ(messages.size(), 1u);
    const MSG_RECORD& error = messages[0];
    EXPECT_EQ(error.id, 14508u);
    EXPECT_NE(error.text.find("for the VCCT_GXB power supply on transceiver channel(s) using xN routing in the "
                              "following 2 tiles"),
              std::string::npos);
    ASSERT_EQ(error.sub_msgs.size(), 3u);
    const MSG_RECORD& first_tile = error.sub_msgs[0];
    EXPECT_EQ(first_tile.id, 14509u);
    // The tile line shows what the tile's own cells allow, not the solved set.
    EXPECT_NE(first_tile.text.find("Transceiver tile 0 ("), std::string::npos);
    EXPECT_NE(first_tile.text.find("allows these voltages after placement: 1_03V"), std::string::npos);
    ASSERT_EQ(first_tile.sub_msgs.size(), 1u);
    EXPECT_NE(first_tile.sub_msgs[0].text.find("Transceiver channel " + first_pad->name() +
                                               " placed at PIN_A1 (GXBL0_TX_CH0p) allows these voltages: 1_03V 1_12V"),
              std::string::npos);
    const MSG_RECORD& second_tile = error.sub_msgs[1];
    EXPECT_NE(second_tile.text.find("Transceiver tile 1 ("), std::string::npos);
    ASSERT_EQ(second_tile.sub_msgs.size(), 1u);
    EXPECT_NE(second_tile.sub_msgs[0].text.find("Transceiver channel " + second_pad->name() +
                                                " placed at PIN_B2 (unknown) allows these voltages: 1_03V 1_12V"),
              std::string::npos);
    const MSG_RECORD& route = error.sub_msgs[2];
    EXPECT_EQ(route.id, 14511u);
    EXPECT_NE(route.text.find("spans tile(s) 0 to 1 with source " + design->master_cgb->get_string_hpath() + " at "),
              std::string::npos);
}

TEST_F(XN_ON_A_PART, BrokenArgumentsAreInternalErrors) {
    place_xn_route();
    HSSI_XN_SOLVER solver;
    std::map<uint32_t, HSSI_XN_GROUP*> groups;
    FPP_LOCATION* location = cell_of(design->channels[0].tx_cgb)->location();
    const auto bonding = static_cast<DB_INPUT_PORT_TYPE>(17197);
    EXPECT_INTERNAL_ERROR(HSSI_POWER_XN_VOLTAGES(*power).fill_xn_solver(nullptr), "xn_solver != NULL");
    EXPECT_INTERNAL_ERROR(HSSI_POWER_XN_VOLTAGES(*power).link_xn_source(&solver, location, nullptr, bonding, &groups),
                          "xn_solver != NULL && dst_atom != NULL && atom_id_to_xn_group_map != NULL");
    // A port the port maps give no bits.
    wys_info_set_input_port_width(design->channels[0].tx_buf->get_atom_type(), bonding, 0);
    EXPECT_INTERNAL_ERROR(
        HSSI_POWER_XN_VOLTAGES(*power).link_xn_source(&solver, location, design->channels[0].tx_buf, bonding, &groups),
        "port_map_value.size > 0");
    // A destination whose tile the solver was not told of.
    EXPECT_INTERNAL_ERROR(
        HSSI_POWER_XN_VOLTAGES(*power).link_xn_source(&solver, location, design->channels[0].tx_cgb, bonding, &groups),
        "src_xn_tile != NULL");
    std::string text;
    EXPECT_INTERNAL_ERROR(hssi_xn_tile_voltage_text(&text, nullptr, VCCT), "result != NULL && tile != NULL");
    EXPECT_INTERNAL_ERROR(hssi_cell_voltage_requirement_text(nullptr, cell_of(design->master_cgb), VCCT),
                          "result != NULL && cell != NULL");
    CUT_MSGR* no_collector = nullptr;
    EXPECT_INTERNAL_ERROR(HSSI_POWER_XN_VOLTAGES(*power).add_xn_route_lines(&solver, VCCT, 0, 0, no_collector),
                          "msgr != NULL");
}

}  // namespace

}  // namespace hssi_xn_solver_test
