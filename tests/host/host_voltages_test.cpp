// The voltages the power-supply feature chooses, as the fitter's summary shows them, and what the
// user's voltage assignments do to them: XCVR_VCCR_VOLTAGE sets the transmitter and the receiver rail of
// its atom, XCVR_VCCT_VOLTAGE a supply the generated parts run at one voltage, of which the host warns.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The fitter's voltage summary lists what the ZB power-supply feature committed: the used side's
// rails on, and with a second strip, whose side no channel uses, that side's rails off.
TEST(HostVoltages, TheZbSummaryShowsTheChosenVoltagesAndTheIdleSideOff) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT one = run_host({"--example", "zb"}, scratch.dir());
    const std::string used = "Voltages (region, supply):\n"
                             "  y4430c_L0        VCCT_GXB   1030 mV\n"
                             "  y4430c_L0        VCCR_GXB   1030 mV\n"
                             "  y4430c_L0        VCCH_GXB   1800 mV\n"
                             "  y4430c_L0        VCCEHT     1200 mV\n";
    EXPECT_NE(one.out.find(used + "  XCVR_STRIP_L     VCCEHT     1200 mV\nMessages: "), std::string::npos) << one.out;
    const HOST_OUTPUT two = run_host({"--example", "zb", "--strips", "2"}, scratch.dir());
    EXPECT_NE(two.out.find(used + "  y4430c_R0        VCCT_GXB   off\n"
                                  "  y4430c_R0        VCCR_GXB   off\n"
                                  "  y4430c_R0        VCCH_GXB   off\n"
                                  "  y4430c_R0        VCCEHT     off\n"
                                  "  XCVR_STRIP_L     VCCEHT     1200 mV\n"
                                  "  XCVR_STRIP_R     VCCEHT     off\n"),
              std::string::npos)
        << two.out;
    EXPECT_EQ(two.exit_code, 0);
}

// A receiver's assigned voltage, in lower case, is the one its tile's VCCR rail runs at; its transmitters'
// rail keeps the lowest voltage. A voltage the rail does not allow is the plug-in's to refuse.
TEST(HostVoltages, AnAssignedVoltageReachesThePlugIn) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(
        "zb", "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_12v -to rx_buf0\n", scratch);
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("  y4430c_L0        VCCT_GXB   1030 mV\n"
                              "  y4430c_L0        VCCR_GXB   1120 mV\n"),
              std::string::npos)
        << output.out;

    const HOST_OUTPUT refused = run_example_with_more_settings(
        "zb", "set_instance_assignment -name XCVR_VCCR_VOLTAGE 0_90V -to rx_buf0\n", scratch);
    EXPECT_EQ(refused.exit_code, 1) << refused.out << refused.err;
    EXPECT_TRUE(has_line(refused.out, "    Info (14499): HSSI Power Supply value 0_90V is not allowed for GX devices. "
                                      "Valid voltage setting is 1_03V or 1_12V for data rate 0 Mbps."))
        << refused.out;
}

namespace {

// A settings text added to an example's, and what the run shows: its exit code, lines the log holds
// whole, texts it holds within a line, and texts it does not hold.
struct VOLTAGE_CASE {
    const char* label;
    const char* example;
    std::string settings;
    int exit_code;
    std::vector<std::string> lines;
    std::vector<std::string> texts;
    std::vector<std::string> absent;
};

void PrintTo(const VOLTAGE_CASE& c, std::ostream* os) { *os << c.label; }

class HostVoltageAssignments : public ::testing::TestWithParam<VOLTAGE_CASE> {};

TEST_P(HostVoltageAssignments, SetTheSupplyTheirVariableNames) {
    const VOLTAGE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(c.example, c.settings, scratch);
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    for (const std::string& text : c.texts) EXPECT_NE(output.out.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

std::string assign(const char* variable, const char* voltage, const char* target) {
    return std::string("set_instance_assignment -name ") + variable + " " + voltage + " -to " + target + "\n";
}

std::string refused(const char* voltage, const char* instance) {
    return std::string("illegal voltage assignment of ") + voltage +
           " for the XCVR_VCCR_VOLTAGE pin for HSSI block instance " + instance + ".";
}

const std::string ZB_AT_1030 = "  y4430c_L0        VCCT_GXB   1030 mV\n  y4430c_L0        VCCR_GXB   1030 mV\n";
const std::string ZC_AT_1030 = "  VCCR_GXB_0_0     1030 mV\n  VCCT_GXB_0_0     1030 mV\n";
const std::string ZC_AT_1120 = "  VCCR_GXB_0_0     1120 mV\n  VCCT_GXB_0_0     1120 mV\n";
const char* const ZC_GROUP_DISAGREES =
    "Error (18969): IO Banks < GX  > are within same HSSI strip, Transceivers and PLLs placed inside these IO "
    "Banks needs to use the same power supply voltage. Transceivers and PLLs are using 1030 mv 1120 mv  power "
    "supplies.";

// The ZB receiver at 1_12V is AnAssignedVoltageReachesThePlugIn's.
INSTANTIATE_TEST_SUITE_P(
    Table, HostVoltageAssignments,
    ::testing::Values(
        VOLTAGE_CASE{"ZbVccrAt0VIsRefusedOnATransmitterAndAReceiver",
                     "zb",
                     assign("XCVR_VCCR_VOLTAGE", "0V", "tx_buf0") + assign("XCVR_VCCR_VOLTAGE", "0V", "rx_buf0"),
                     1,
                     {},
                     {refused("0V", "tx_buf0"), refused("0V", "rx_buf0")},
                     {"Warning"}},
        VOLTAGE_CASE{"ZbVccrOnATransmitterSetsItsVcct",
                     "zb",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_buf0"),
                     0,
                     {},
                     {"  y4430c_L0        VCCT_GXB   1120 mV\n  y4430c_L0        VCCR_GXB   1030 mV\n"},
                     {"Warning"}},
        // VCCH_GXB has one voltage; a pad draws no supply at all.
        VOLTAGE_CASE{"ZbVcctAndAPadsVccrHaveNoEffect",
                     "zb",
                     assign("XCVR_VCCT_VOLTAGE", "0V", "tx_buf0") + assign("XCVR_VCCT_VOLTAGE", "1_12V", "rx_buf0") +
                         assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_pad0"),
                     0,
                     {"Warning: settings: XCVR_VCCT_VOLTAGE 0V on tx_buf0 has no effect: it sets VCCH_GXB, and tx_buf0 "
                      "draws VCCH_GXB at its one voltage, 1800 mV",
                      "Warning: settings: XCVR_VCCT_VOLTAGE 1_12V on rx_buf0 has no effect: it sets VCCH_GXB, and "
                      "rx_buf0 draws VCCH_GXB at its one voltage, 1800 mV",
                      "Warning: settings: XCVR_VCCR_VOLTAGE 1_12V on tx_pad0 has no effect: it sets VCCT_GXB and "
                      "VCCR_GXB, which tx_pad0 does not draw"},
                     {ZB_AT_1030},
                     {}},
        VOLTAGE_CASE{"ZbVcctTheOtherWayRound",
                     "zb",
                     assign("XCVR_VCCT_VOLTAGE", "1_12V", "tx_buf0") + assign("XCVR_VCCT_VOLTAGE", "0V", "rx_buf0"),
                     0,
                     {"Warning: settings: XCVR_VCCT_VOLTAGE 1_12V on tx_buf0 has no effect: it sets VCCH_GXB, and "
                      "tx_buf0 draws VCCH_GXB at its one voltage, 1800 mV",
                      "Warning: settings: XCVR_VCCT_VOLTAGE 0V on rx_buf0 has no effect: it sets VCCH_GXB, and rx_buf0 "
                      "draws VCCH_GXB at its one voltage, 1800 mV"},
                     {ZB_AT_1030},
                     {}},
        VOLTAGE_CASE{"ZcVccrAt0VIsRefusedOnATransmitterAndAReceiver",
                     "zc",
                     assign("XCVR_VCCR_VOLTAGE", "0V", "tx_buf0") + assign("XCVR_VCCR_VOLTAGE", "0V", "rx_buf0"),
                     1,
                     {},
                     {refused("0V", "tx_buf0"), refused("0V", "rx_buf0")},
                     {"Warning"}},
        // A ZC tile's transmitter and receiver rails run at one voltage: one side alone disagrees.
        VOLTAGE_CASE{"ZcVccrOnATransmitterAloneDisagreesWithItsReceivers",
                     "zc",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_buf0"),
                     1,
                     {ZC_GROUP_DISAGREES},
                     {},
                     {"Warning"}},
        VOLTAGE_CASE{"ZcVccrOnAReceiverAloneDisagreesWithItsTransmitters",
                     "zc",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "rx_buf0"),
                     1,
                     // The error names neither atom nor assignment: the line beneath it names them.
                     {ZC_GROUP_DISAGREES,
                      "Info: the transceivers and PLLs of Error (18969) chose their voltages by the settings' "
                      "voltage assignments (XCVR_VCCR_VOLTAGE 1_12V on rx_buf0); an atom without one runs at the "
                      "voltage its data rate needs"},
                     {},
                     {"Warning"}},
        // ZC blocks draw no VCCH_GXB.
        VOLTAGE_CASE{"ZcVcctHasNoEffect",
                     "zc",
                     assign("XCVR_VCCT_VOLTAGE", "0V", "tx_buf0") + assign("XCVR_VCCT_VOLTAGE", "1_12V", "rx_buf0"),
                     0,
                     {"Warning: settings: XCVR_VCCT_VOLTAGE 0V on tx_buf0 has no effect: it sets VCCH_GXB, which "
                      "tx_buf0 does not draw",
                      "Warning: settings: XCVR_VCCT_VOLTAGE 1_12V on rx_buf0 has no effect: it sets VCCH_GXB, which "
                      "rx_buf0 does not draw"},
                     {ZC_AT_1030},
                     {}},
        VOLTAGE_CASE{"ZcVcctTheOtherWayRound",
                     "zc",
                     assign("XCVR_VCCT_VOLTAGE", "1_12V", "tx_buf0") + assign("XCVR_VCCT_VOLTAGE", "0V", "rx_buf0"),
                     0,
                     {"Warning: settings: XCVR_VCCT_VOLTAGE 1_12V on tx_buf0 has no effect: it sets VCCH_GXB, which "
                      "tx_buf0 does not draw",
                      "Warning: settings: XCVR_VCCT_VOLTAGE 0V on rx_buf0 has no effect: it sets VCCH_GXB, which "
                      "rx_buf0 does not draw"},
                     {ZC_AT_1030},
                     {}},
        // A ZE part has none of these rails: the warning names the supplies as the settings do.
        VOLTAGE_CASE{"ZeVccrAndVcctHaveNoEffect",
                     "ze",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_buf0") + assign("XCVR_VCCT_VOLTAGE", "1_12V", "rx_buf0"),
                     0,
                     {"Warning: settings: XCVR_VCCR_VOLTAGE 1_12V on tx_buf0 has no effect: it sets VCCT_GXB and "
                      "VCCR_GXB, which tx_buf0 does not draw",
                      "Warning: settings: XCVR_VCCT_VOLTAGE 1_12V on rx_buf0 has no effect: it sets VCCH_GXB, which "
                      "rx_buf0 does not draw"},
                     {},
                     {"supply 3"}},
        // A voltage both sides of the tile carry is the tile's, whichever atoms carry it.
        VOLTAGE_CASE{"ZcVccrOnAReceiverAndATransmitter",
                     "zc",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "rx_buf0") + assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_buf0"),
                     0,
                     {},
                     {ZC_AT_1120},
                     {"Error", "Warning"}},
        VOLTAGE_CASE{"ZcVccrOnACdrPllAndATransmitter",
                     "zc",
                     assign("XCVR_VCCR_VOLTAGE", "1_12V", "cdr_pll0") + assign("XCVR_VCCR_VOLTAGE", "1_12V", "tx_buf0"),
                     0,
                     {},
                     {ZC_AT_1120},
                     {"Error", "Warning"}},
        VOLTAGE_CASE{"ZcVccrOnEveryChannelAtomPllAndCgb",
                     "zc",
                     [] {
                         std::string settings;
                         for (const char* atom :
                              {"rx_buf0", "rx_buf1", "rx_buf2", "cdr_pll0", "cdr_pll1", "cdr_pll2", "tx_cgb0",
                               "tx_cgb1", "tx_cgb2", "tx_buf0", "tx_buf1", "tx_buf2", "tx_pll", "master_cgb"})
                             settings += assign("XCVR_VCCR_VOLTAGE", "1_12V", atom);
                         return settings;
                     }(),
                     0,
                     {},
                     {ZC_AT_1120},
                     {"Error", "Warning"}}),
    CASE_NAME());

}  // namespace
