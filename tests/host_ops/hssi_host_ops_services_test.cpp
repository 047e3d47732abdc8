// The process-wide legality checker and parameter solver the placement modules use: the checker's
// lifetime and core-clock check, the LC PLL maximum frequency from the timing model with its switch
// overrides, the core-clock source of a PCS input, the fitter's core-clock export, and the solver.
#include "host_ops/hssi_legality_checker.h"
#include "host_ops/hssi_parameter_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_msgr_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dtm/dtm_timing_info.h"
#include "platform/dtm/dtm_timing_info_testing.h"
#include "platform/gen/big_time.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A current part of the flow's base family, with a die (and so the device-graph views the checker needs).
struct CURRENT_PART {
    // Declared as an owning member, the device is destroyed only after the destructor body has
    // released the checker and cleared the current-device pointer.
    std::unique_ptr<DEV_DEVICE> device;
    CURRENT_PART(int part, int base_family, int speed = 1) {
        device = DEV_PART_BUILDER(part, "LEGALITY_" + std::to_string(part))
                     .family(base_family)
                     .speed(speed, std::to_string(speed))
                     .build();
        // The die is attached before a checker can be made; without it get_instance stops with an
        // internal error, as the first test shows.
        dev_device_set_die_info(*device, std::make_unique<DEV_DIE_INFO>(device->get_basic_info()));
        dmgr_utility_set_current_device(device.get());
        pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(base_family),
                               static_cast<DEV_FAMILY_ENUM>(base_family));
    }
    // The checker and the flow's settings outlive a test unless they are reset. The checker goes
    // first, while its device still exists, so the next part gets a new checker and not one made
    // for the old part.
    ~CURRENT_PART() {
        HSSI_LEGALITY_CHECKER::release_instance();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        dmgr_utility_set_current_device(nullptr);
    }
    // The timing model is made on first use, so a part has none until a test asks for it. The
    // maximum-frequency test relies on this for its first expectation.
    DTM_TIMING_INFO& timing() {
        if (device->get_timing_info() == nullptr)
            dev_device_set_timing_info(*device, std::make_unique<DTM_TIMING_INFO>());
        return *device->get_timing_info();
    }
};

TEST(HssiLegalityChecker, NeedsTheDeviceAndItsDie) {
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance(), "m_dev_device != NULL");
    std::unique_ptr<DEV_DEVICE> bare = DEV_PART_BUILDER(8101, "LEGALITY_BARE").family(54).build();
    dmgr_utility_set_current_device(bare.get());
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance(), "m_dev_die_info != NULL");
    // A failed creation must leave no half-made instance behind, or the next call would return it.
    EXPECT_FALSE(HSSI_LEGALITY_CHECKER::exists());
    dmgr_utility_set_current_device(nullptr);
}

TEST(HssiLegalityChecker, ChecksCoreClocksOfTheModulesBaseFamilies) {
    // 15 is a ZB base family as 54 is: a ZB family-15 design runs the check without stopping.
    for (int base_family : {54, 15, 29, 52}) {
        // The part lives for one round of the loop. Its destructor releases the checker, so each
        // base family gets a checker of its own.
        CURRENT_PART part(8100 + base_family, base_family);
        HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
        EXPECT_EQ(HSSI_LEGALITY_CHECKER::get_instance(), checker);
        EXPECT_EQ(checker->base_family(), base_family);
        EXPECT_TRUE(checker->check_coreclk_connections()) << base_family;
    }
    CURRENT_PART other(8177, 77);
    // Creating the checker works for an unknown family; it is the core-clock check that stops.
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections(),
                          "Unknown base_family enum");
}

TEST(HssiLegalityChecker, TheCoreClockCheckMapsTenGigTxPcsAtomsAndPostsNothing) {
    CURRENT_PART part(8154, 54);
    MSG_SINK::get().set_echo(false);
    MSG_SINK::get().clear();
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* first = b.atom("tx_pcs0", 3390).basic_type(CDB_BASIC_TYPE_HSSI_10G_TX_PCS);
    b.atom("tx_pcs1", 3390).basic_type(CDB_BASIC_TYPE_HSSI_10G_TX_PCS);
    b.atom("rx_pcs", 3391).basic_type(CDB_BASIC_TYPE_HSSI_8G_RX_PCS);
    // The netlist is handed over through the flow's environment, so it is set before the check
    // runs.
    pflow_env_set_netlist(*PFLOW_ENV::get(), &b.netlist());
    HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
    EXPECT_TRUE(checker->check_coreclk_connections());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    // Unplaced atoms share parent 0; the first stays.
    ASSERT_EQ(checker->tx_pcs_by_parent_gid().size(), 1u);
    // Both 10G transmit atoms map to key 0, and the second does not replace the first. The receive
    // atom is of another kind and adds no entry.
    EXPECT_EQ(checker->tx_pcs_by_parent_gid().at(0), first);
}

TEST(HssiLegalityChecker, TheCoreClockSourceLooksThroughAClockBuffer) {
    CURRENT_PART part(8254, 54);
    constexpr uint32_t CLOCK_IN = 1464;
    constexpr uint32_t OUT = 9;
    constexpr uint32_t BUFFER_IN = 71;
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* pcs = b.atom("pcs", 3381).in(CLOCK_IN);
    CDB_ATOM_NODE* pll = b.atom("pll", 3810).out(OUT);
    CDB_ATOM_NODE* buffer = b.atom("clkbuf", 559).basic_type(12).in(BUFFER_IN).out(OUT);
    HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
    // The search is repeated after each change to the netlist, so one lambda follows the source
    // through all four stages.
    const auto source = [&] { return checker->find_core_clock_source(pcs, static_cast<DB_INPUT_PORT_TYPE>(CLOCK_IN)); };
    // An input without a driver has no source, and the answer is null.
    EXPECT_EQ(source(), nullptr);
    CDB_NETLIST_BUILDER::connect(pll, OUT, pcs, CLOCK_IN);
    EXPECT_EQ(source(), pll);
    // Connecting the same input again replaces its driver, so the PLL no longer feeds it directly.
    CDB_NETLIST_BUILDER::connect(buffer, OUT, pcs, CLOCK_IN);
    EXPECT_EQ(source(), buffer);  // an undriven buffer is the source itself
    CDB_NETLIST_BUILDER::connect(pll, OUT, buffer, BUFFER_IN);
    // Now that the buffer has a driver, the search passes through it and ends at the PLL.
    EXPECT_EQ(source(), pll);
}

TEST(HssiLegalityChecker, TheLcPllMaximumComesFromTheTimingModelWithTheAtxRangeOverrides) {
    // Speed grade 2 is dash-one and allows the extended range; 3 allows only the extended range.
    CURRENT_PART part(8354, 54, 2);
    HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
    BIG_TIME maximum;
    EXPECT_FALSE(checker->lc_pll_max_frequency(maximum, TIME_UNIT_MHZ, 1, 0, 0));  // no timing model
    // The first entry answers for a bottom location, the second for a GT location at the top left.
    // Other locations stay without a node, which gives the unknown results below.
    dtm_timing_info_set_integer_node_delay(part.timing(), {494, 1, 20, 385, 0, 0, 0, 0, 0, 0, 0, 0}, 12500);
    dtm_timing_info_set_integer_node_delay(part.timing(), {494, 1, 20, 384, 381, 386, 0, 0, 0, 0, 0, 0}, 13000);
    // Unknown is turned into -1 so that it can be compared like a frequency. The base value is in
    // Hz, so dividing by 1000000 gives MHz.
    const auto mhz = [&](int32_t bottom, int32_t left, int32_t gt) -> long long {
        BIG_TIME m;
        if (!checker->lc_pll_max_frequency(m, TIME_UNIT_MHZ, bottom, left, gt)) return -1;
        return m.get_base_value() / 1000000;
    };
    EXPECT_EQ(mhz(1, 0, 0), 12500);
    EXPECT_EQ(mhz(0, 0, 0), -1);  // the top has no node
    EXPECT_EQ(mhz(0, 1, 1), 13000);
    EXPECT_EQ(mhz(0, 0, 1), -1);  // a GT location on the right has none

    cfg_set_value("hssi_enable_14p1g_for_all_dash_one_atx_plls", "on");
    EXPECT_EQ(mhz(1, 0, 0), 14100);
    EXPECT_EQ(mhz(0, 1, 1), 13000);  // GT locations keep the model's answer
    EXPECT_EQ(mhz(0, 0, 0), -1);     // an override does not make an unknown maximum known
    cfg_set_value("hssi_enable_extended_atx_pll_range", "on");
    EXPECT_EQ(mhz(1, 0, 0), 15100);  // the extended range wins
    // Turning the weaker override off changes nothing while the extended range is on, so the two
    // switches are independent.
    cfg_set_value("hssi_enable_14p1g_for_all_dash_one_atx_plls", "off");
    EXPECT_EQ(mhz(1, 0, 0), 15100);
}

TEST(HssiLegalityChecker, AnLcPllAboveTheMaximumIsReportedForItsLocation) {
    CURRENT_PART part(8454, 54, 3);
    dtm_timing_info_set_integer_node_delay(part.timing(), {494, 1, 20, 385, 0, 0, 0, 0, 0, 0, 0, 0}, 12500);
    // This entry serves the GT location at the top right, the second place asked about below.
    dtm_timing_info_set_integer_node_delay(part.timing(), {494, 1, 20, 384, 381, 387, 0, 0, 0, 0, 0, 0}, 12500);
    CDB_NETLIST_BUILDER b;
    // 6.4 GHz times an L counter of 2 without the feedback path: 12.8 GHz.
    CDB_ATOM_NODE* pll =
        b.atom("lc_pll", 3540).time_param(5, BIG_TIME::from_base(6400000000, TIME_UNIT_HZ)).int_param(342, 2).out(5066);
    HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
    CUT_MSGR msgr;
    EXPECT_TRUE(checker->hssi_lc_pll_exceeds_max_frequency_at_location(pll, nullptr, &msgr, 1, 0, 0));
    EXPECT_TRUE(checker->hssi_lc_pll_exceeds_max_frequency_at_location(pll, nullptr, &msgr, 0, 0, 1));
    // Without a messenger the answer is the same and no message is stored, which is why three
    // positive answers leave only two errors.
    EXPECT_TRUE(checker->hssi_lc_pll_exceeds_max_frequency_at_location(pll, nullptr, nullptr, 1, 0, 0));
    const std::vector<std::unique_ptr<MSG_BASE>>& errors = cut_msgr_msgs(msgr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]->id(), 11574u);
    EXPECT_NE(errors[0]->text().find("frequency of 12800 MHz that exceeds the maximum frequency of 12500 MHz in the "
                                     "targeted speed grade \"3\" for a Bottom ATX PLL"),
              std::string::npos)
        << errors[0]->text();
    EXPECT_EQ(errors[1]->id(), 11575u);
    EXPECT_NE(errors[1]->text().find("for a Top ATX PLL in a transceiver bank on the Right side"), std::string::npos)
        << errors[1]->text();

    // Within the maximum, and under the bypass switch, nothing is reported.
    cfg_set_value("hssi_enable_extended_atx_pll_range", "on");
    // The extended range raises the limit to 15100 MHz, above the 12800 MHz of this PLL.
    EXPECT_FALSE(checker->hssi_lc_pll_exceeds_max_frequency_at_location(pll, nullptr, &msgr, 1, 0, 0));
    // The range override is switched off again so that the next result depends on the bypass
    // switch alone.
    cfg_set_value("hssi_enable_extended_atx_pll_range", "off");
    cfg_set_value("fza_module_hssi_bypass_lc_pll_production_location_warning", "on");
    EXPECT_FALSE(checker->hssi_lc_pll_exceeds_max_frequency_at_location(pll, nullptr, &msgr, 1, 0, 0));
    // Still two: neither of the last calls added a message.
    EXPECT_EQ(cut_msgr_size(msgr), 2u);
}

TEST(HssiLegalityChecker, TheFitterExportNeitherMakesNorRunsTheChecker) {
    // No device is current in this test, so making a checker would stop with an internal error.
    // The call gets through for both families because it creates none.
    for (int base_family : {8, 54}) {
        pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(base_family),
                               static_cast<DEV_FAMILY_ENUM>(base_family));
        HSSI::hssi_legality_checker_are_coreclk_connections_valid();
        EXPECT_FALSE(HSSI_LEGALITY_CHECKER::exists()) << base_family;
    }
}

TEST(HssiParameterSolver, FollowsTheFlowsNetlist) {
    CDB_ATOM_NETLIST first, second;
    pflow_env_set_netlist(*PFLOW_ENV::get(), &first);
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    EXPECT_EQ(solver->netlist(), &first);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &second);
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance(), solver);
    // The solver made for the first netlist now reports the second, so it follows the environment
    // and does not stay with the netlist it started with.
    EXPECT_EQ(solver->netlist(), &second);
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    HSSI_PARAMETER_SOLVER::release_instance();
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
    // Both netlists are local to this test, so the environment must not keep a pointer to one of
    // them.
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
}

}  // namespace
