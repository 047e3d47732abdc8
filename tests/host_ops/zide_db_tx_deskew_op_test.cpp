// The ZB TX deskew: the settings' built-in delays from the corner table, channel delays from the
// timing graph (with the PLL paths only when the channels have different clock sources), and the
// setting nearest to each channel's lag.
#include "host_ops/zide_db_tx_deskew_op.h"
#include "host_ops/zide_db_tx_deskew_op_impl.h"

#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_operating_conditions_testing.h"
#include "platform/tdb/tdb_netlist_testing.h"
#include "platform/tdb/tdb_utility.h"
#include "platform/tdb/tdc_accessories_testing.h"
#include "tests/host_ops/hssi_tx_deskew_fixture.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

using namespace deskew_fixture;

constexpr uint16_t SOURCE = 3380;  // what clocks the channels: a clock generation block
constexpr uint32_t SOURCE_OUT = 16000, SOURCE_PLL_IN = 930;
constexpr uint32_t PLL_OUT = 16100, PLL_REFCLK_IN = 3164;
constexpr uint32_t REFCLK_OUT = 16200, REFCLK_IN = 940;
constexpr uint16_t LC_PLL = 3540, FPLL = 1385;

// Extends the channel design with clock sources, each fed through a PLL and a reference-clock
// selection, so that delays beyond the clock net can be tested. The constructor only extends
// `desc` and publishes the timing graph; each test still calls set_up_part() itself, after which
// the rotations are registered.
struct ZB_DESKEW : TX_DESKEW_FIXTURE {
    ZB_DESKEW() {
        // The clock source's PLL input and the reference-clock selections, each by its parameter.
        const auto rotation = [](uint16_t atom_type, uint32_t parameter, uint32_t port) {
            // Each rotation has one entry: value 0 selects input index 0 of the port, which is why
            // source() sets these parameters to 0.
            return HINF_PARAM_IPORT_ROTATION_INFO{static_cast<CDB_ATOM_TYPE>(atom_type),
                                                  static_cast<CGA_ENUM_DATA_ENUM>(parameter),
                                                  {{0, static_cast<DB_INPUT_PORT_TYPE>(port), 0}}};
        };
        desc.m_param_iport_rotations.push_back(rotation(SOURCE, 4441, SOURCE_PLL_IN));
        desc.m_param_iport_rotations.push_back(rotation(REFCLK_PLL_SIDE, 4532, REFCLK_IN));
        desc.m_param_iport_rotations.push_back(rotation(REFCLK_PLL_SIDE, 2011, REFCLK_IN));
        tdc_set_accessories(&timing);
    }
    // The derived destructor runs first, so the accessories stop pointing at `timing` before the
    // base class destroys it.
    ~ZB_DESKEW() override { tdc_clear_accessories(); }

    // A clock source whose PLL (of the atom type) takes its reference clock through a selection with
    // the delays given (ps), and whose path from the PLL takes `pll_ps`.
    CDB_ATOM_NODE* source(const std::string& name, uint16_t pll_type, double pll_ps, double refclk_ps) {
        CDB_ATOM_NODE* src = b.atom(name, SOURCE, SOURCE).enum_param(4441, 0);
        CDB_ATOM_NODE* pll = b.atom(name + "_pll", pll_type, pll_type);
        CDB_ATOM_NODE* refclk = b.atom(name + "_refclk", REFCLK_PLL_SIDE, REFCLK_PLL_SIDE)
                                    .enum_param(4532, 0)
                                    .enum_param(2011, 0)
                                    .enum_param(56693, 1);
        // The pin's output begins the timed path: pin to selection takes `refclk_ps`, PLL to
        // source takes `pll_ps`, and the cells add 0, so 100 and 100 contribute 200 ps.
        CDB_ATOM_NODE* pin = b.atom(name + "_pin", 3381, 3381);
        CDB_ATOM_ITERM* into_source = CDB_NETLIST_BUILDER::connect(pll, PLL_OUT, src, SOURCE_PLL_IN);
        net(into_source->get_source(), into_source, pll_ps);
        // This zero-delay cell links the PLL net to SOURCE_OUT, the terminal from which clock()
        // starts the channel nets.
        cell(into_source,
             CDB_NETLIST_BUILDER::edit(src)
                 .out(SOURCE_OUT)
                 .node()
                 ->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(SOURCE_OUT)),
             0);
        // Connected in the netlist only: no timing edge is added between the selection and the
        // PLL.
        CDB_NETLIST_BUILDER::connect(refclk, REFCLK_OUT, pll, PLL_REFCLK_IN);
        CDB_ATOM_ITERM* into_refclk = CDB_NETLIST_BUILDER::connect(pin, 1, refclk, REFCLK_IN);
        net(into_refclk->get_source(), into_refclk, refclk_ps);
        cell(into_refclk, refclk->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(REFCLK_OUT)), 0);
        return src;
    }

    static constexpr uint16_t REFCLK_PLL_SIDE = 3382;
};

TEST_F(ZB_DESKEW, SettingDelaysComeFromTheCornerRecordsOfTheSpeedGradeAndOfGrade47) {
    set_up_part(12);  // default corners: slow at 100, fast at -40 degrees
    ZIDE_DB_TX_DESKEW_OP_IMPL op(&b.netlist());
    op.build_setting_delays();
    // Index n holds the delay of setting n + 1, so setting 1 adds nothing. An expected value is
    // the mean of two record values divided by 1000, and the added 1000 rounds it to nearest:
    // 94233 / 2000 is 47.1 and gives 47, 187259 / 2000 is 93.6 and gives 94.
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_EQ(op.setting_delays(mode).size(), 15u);
        EXPECT_EQ(op.setting_delays(mode)[0], 0);
        EXPECT_EQ(op.setting_delays(mode)[1], 47);    // (20204 + 74029 + 1000) / 2000
        EXPECT_EQ(op.setting_delays(mode)[2], 94);    // (39928 + 147331 + 1000) / 2000
        EXPECT_EQ(op.setting_delays(mode)[14], 918);  // (410453 + 1425346 + 1000) / 2000
    }
}

TEST_F(ZB_DESKEW, ANearestTemperatureTieTakesTheEarlierRecord) {
    set_up_part(6);
    dev_operating_conditions_set_default_corners(static_cast<DEV_PART_ENUM>(PART), DEV_TIMING_MODEL_ENUM{7},
                                                 DEV_TIMING_MODEL_ENUM{8});
    dev_operating_conditions_set_temperature(DEV_TIMING_MODEL_ENUM{7}, 50);   // as near 0 as 100
    dev_operating_conditions_set_temperature(DEV_TIMING_MODEL_ENUM{8}, -20);  // as near 0 as -40
    ZIDE_DB_TX_DESKEW_OP_IMPL op(&b.netlist());
    op.build_setting_delays();
    // The sum is 83385, and integer division by 2000 cuts 41.69 to 41.
    EXPECT_EQ(op.setting_delays(1)[1], 41);  // records (6, 0) and (47, 0): (20413 + 61972 + 1000) / 2000
}

TEST_F(ZB_DESKEW, ASpeedGradeMissingFromTheCornerTableIsAnInternalError) {
    // The table has no record for grade 5, and the lookup fails instead of falling back to another
    // grade.
    set_up_part(5);
    ZIDE_DB_TX_DESKEW_OP_IMPL op(&b.netlist());
    EXPECT_INTERNAL_ERROR(op.build_setting_delays(), "*delay_iter != nullptr");
}

TEST_F(ZB_DESKEW, EachChannelGetsTheSettingNearestItsLagTheSmallerOnATie) {
    // Lags 0, 20, 100, 117 and 118 ps behind the slowest channel (200 ps); settings 1 to 4 add 0,
    // 47, 94 and 140 ps.
    const double delays[] = {200, 180, 100, 83, 82};
    // A lag of 20 is 20 from 0 and 27 from 47, so setting 1 stays. 100 is 6 from 94, giving 3. 117
    // is 23 from both 94 and 140, and the tie goes to 3. 118 is 24 from 94 but 22 from 140, giving
    // 4.
    const int expected[] = {1, 1, 3, 3, 4};
    CDB_ATOM_NODE* src = source("cgb", LC_PLL, 500, 500);
    std::vector<CHANNEL> channels;
    for (int i = 0; i < 5; ++i) {
        channels.push_back(channel("ch" + std::to_string(i)));
        // Net and cell together make the listed delay, for example 72 + 10 = 82 for the last
        // channel.
        clock(channels.back(), src, SOURCE_OUT, delays[i] - 10, 10);
        // Links the channels into one chain, so all five are compared with the same slowest
        // channel.
        if (i > 0) bond(channels[i - 1], BOND_B, channels.back());
    }
    set_up_part(12);
    ZIDE_DB_TX_DESKEW_OP op(&b.netlist());
    ASSERT_TRUE(op.init());
    op.work();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(setting(channels[i]), expected[i]) << i;
}

TEST_F(ZB_DESKEW, ThePllPathsCountOnlyBetweenChannelsOfDifferentSources) {
    // Equal clock nets; the second source's PLL and reference-clock paths are 100 ps longer.
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
    const CHANNEL ch2 = channel("ch2"), ch3 = channel("ch3");
    CDB_ATOM_NODE* fast = source("fast", LC_PLL, 50, 50);
    CDB_ATOM_NODE* slow = source("slow", FPLL, 100, 100);
    clock(ch0, fast, SOURCE_OUT, 30);
    clock(ch1, slow, SOURCE_OUT, 30);
    bond(ch1, BOND_B, ch0);
    // The same source for both: its PLL path is left out.
    clock(ch2, slow, SOURCE_OUT, 30);
    clock(ch3, slow, SOURCE_OUT, 30);
    bond(ch3, BOND_A, ch2);
    set_up_part(12);
    ZIDE_DB_TX_DESKEW_OP_IMPL op(&b.netlist());
    ASSERT_TRUE(op.init());
    TDB_UTILITY utility(1000);
    op.set_timing(&timing, &utility);
    // The second interface is {ch2, ch3}, because its chain starts at ch3 and the start comes
    // last; index 0 is therefore ch2. With the flag true the delay is the clock net alone, and
    // with false the PLL and reference-clock paths are added.
    EXPECT_EQ(op.channel_delay(op.bonded_interfaces()[1][0], true), 30);
    EXPECT_EQ(op.channel_delay(op.bonded_interfaces()[1][0], false), 230);  // 30 + 100 + 100

    ZIDE_DB_TX_DESKEW_OP work_op(&b.netlist());
    ASSERT_TRUE(work_op.init());
    work_op.work();
    // ch0 takes 30 + 50 + 50 = 130 ps and ch1 takes 30 + 100 + 100 = 230 ps. For the lag of 100,
    // 94 is 6 away, while 47 and 140 are 53 and 40 away.
    EXPECT_EQ(setting(ch0), 3);  // 100 ps behind: setting 3 adds 94
    EXPECT_EQ(setting(ch1), 1);
    EXPECT_EQ(setting(ch2), 1);
    EXPECT_EQ(setting(ch3), 1);
}

TEST_F(ZB_DESKEW, AChannelWithoutADelayTakesNoPartAndGetsNoSetting) {
    CDB_ATOM_NODE* src = source("cgb", LC_PLL, 0, 0);
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1"), ch2 = channel("ch2");
    clock(ch0, src, SOURCE_OUT, 10);
    clock(ch1, src, SOURCE_OUT, -1);  // its net has no value at the corner
    clock(ch2, src, SOURCE_OUT, 110);
    // ch1 sits in the middle of the chain, so the outer two are still grouped through it. ch2 is
    // the slowest at 110 ps and ch0 lags it by 100, which gives settings 1 and 3 as if ch1 were
    // not there.
    bond(ch0, BOND_B, ch1);
    bond(ch1, BOND_B, ch2);
    set_up_part(12);
    ZIDE_DB_TX_DESKEW_OP op(&b.netlist());
    ASSERT_TRUE(op.init());
    op.work();
    EXPECT_EQ(setting(ch0), 3);
    EXPECT_EQ(setting(ch1), -1);
    EXPECT_EQ(setting(ch2), 1);
}

TEST_F(ZB_DESKEW, WithoutATimingNetlistNothingIsWritten) {
    CDB_ATOM_NODE* src = source("cgb", LC_PLL, 0, 0);
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
    clock(ch0, src, SOURCE_OUT, 10);
    clock(ch1, src, SOURCE_OUT, 110);
    bond(ch1, BOND_B, ch0);
    set_up_part(5);  // no corner record either: nothing is looked up
    // Two states are run: accessories set with a null netlist, then accessories cleared. The
    // destructor clears them once more afterwards.
    tdc_set_accessories(nullptr);
    ZIDE_DB_TX_DESKEW_OP op(&b.netlist());
    ASSERT_TRUE(op.init());
    op.work();
    tdc_clear_accessories();
    op.work();
    EXPECT_EQ(setting(ch0), -1);
    EXPECT_EQ(setting(ch1), -1);
}

TEST_F(ZB_DESKEW, UnknownPllsSwitchOverSettingsAndPowerModesAreInternalErrors) {
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
    // 3999 matches neither LC_PLL nor FPLL. The other source has a known type, so its lookup gets
    // past the PLL check and can reach the switch-over setting.
    CDB_ATOM_NODE* odd = source("odd", 3999, 0, 0);
    CDB_ATOM_NODE* fpll = source("fpll", FPLL, 0, 0);
    clock(ch0, odd, SOURCE_OUT, 10);
    clock(ch1, fpll, SOURCE_OUT, 10);
    bond(ch1, BOND_B, ch0);
    set_up_part(12);
    ZIDE_DB_TX_DESKEW_OP_IMPL op(&b.netlist());
    ASSERT_TRUE(op.init());
    TDB_UTILITY utility(1000);
    op.set_timing(&timing, &utility);
    // Returns the PLL output that drives the source's PLL input, the terminal from which
    // find_refclk_and_pll_delay() starts.
    const auto pll_output = [](CDB_ATOM_NODE* src) {
        return src->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(SOURCE_PLL_IN))->get_source();
    };
    EXPECT_INTERNAL_ERROR(op.find_refclk_and_pll_delay(pll_output(odd)),
                          "Unknown PLL type in ZIDE_DB_TX_DESKEW_OP_IMPL::find_refclk_and_pll_delay()");
    EXPECT_EQ(op.find_refclk_and_pll_delay(nullptr), 0.0f);

    // Walks back from the PLL to the atom driving its reference clock, the one for which source()
    // set parameter 56693 to 1.
    CDB_ATOM_NODE* refclk = pll_output(fpll)
                                ->get_atom()
                                ->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(PLL_REFCLK_IN))
                                ->get_source()
                                ->get_atom();
    cga_current_interface()->set_enum_data(refclk, 56693, 2);
    EXPECT_INTERNAL_ERROR(
        op.find_refclk_and_pll_delay(pll_output(fpll)),
        "Unknown switch over refclk source setting in ZIDE_DB_TX_DESKEW_OP_IMPL::find_refclk_and_pll_delay()");

    op.build_setting_delays();
    CDB_NETLIST_BUILDER::edit(ch1.pm).enum_param(POWER_MODE, 3);
    // The chain runs from ch1 to ch0 and the start goes last, so index 1 is ch1, the channel whose
    // mode was just changed. Modes 0 to 2 have delay tables, as the first test reads them; 3 is
    // out of range.
    EXPECT_INTERNAL_ERROR(op.deskew_bonded_group({op.bonded_interfaces()[0][1]}),
                          "power_mode >= 0 && power_mode < CDB_PM_POWER_MODE_MAX");
    EXPECT_INTERNAL_ERROR(op.deskew_bonded_group({}), "!(channels.empty())");
    EXPECT_INTERNAL_ERROR(op.channel_delay(nullptr, true), "channel != nullptr");
}

}  // namespace
