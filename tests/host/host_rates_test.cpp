// Data rates a design file gives its atoms (the "data_rate" parameter), as whole runs show them: the
// fitter's utility library answers the plug-in's question for a buffer's rate from the design, so the
// rails of a channel above 12.5 Gbps run at the higher voltage, and the master CGB's rate meets the xN
// clock network's limit.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An example's design with parameters added to some of its atoms, more settings after its own, and
// what the run shows: its exit code, lines the log holds whole, texts it holds, and texts it does not.
struct RATE_CASE {
    const char* label;
    const char* example;
    std::map<std::string, std::string> parameters;  // atom -> the members of its "parameters" object
    std::string settings;
    int exit_code;
    std::vector<std::string> lines;
    std::vector<std::string> texts;
    std::vector<std::string> absent;
};

void PrintTo(const RATE_CASE& c, std::ostream* os) { *os << c.label; }

// The example's design file with the parameters given to its atoms (which have none of their own).
std::string design_with(const std::string& example, const std::map<std::string, std::string>& parameters) {
    std::string design = read_text(host_source_dir() / "examples" / example / "design.json");
    for (const auto& [atom, members] : parameters) {
        const std::string head = "{\"name\": \"" + atom + "\", ";
        const size_t at = design.find(head);
        if (at == std::string::npos)
            ADD_FAILURE() << "no atom " << atom << " in " << example;
        else
            design.insert(at + head.size(), "\"parameters\": {" + members + "}, ");
    }
    return design;
}

class HostRates : public ::testing::TestWithParam<RATE_CASE> {};

TEST_P(HostRates, DecideTheRulesThatReadThem) {
    const RATE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const std::string settings = read_text(host_source_dir() / "examples" / c.example / "settings.vsf") + c.settings;
    const HOST_OUTPUT output = run_host_in_child({"--example", c.example, "--design",
                                                  scratch.write("design.json", design_with(c.example, c.parameters)),
                                                  "--settings", scratch.write("settings.vsf", settings)},
                                                 scratch.dir());
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    for (const std::string& text : c.texts) EXPECT_NE(output.out.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

std::string rate(const char* bps) { return std::string("\"data_rate\": ") + bps; }

std::map<std::string, std::string> at_rate(const std::vector<std::string>& atoms, const char* bps) {
    std::map<std::string, std::string> parameters;
    for (const std::string& atom : atoms) parameters[atom] = rate(bps);
    return parameters;
}

const std::vector<std::string> ZB_BUFFERS = {"tx_buf0", "tx_buf1", "rx_buf0", "rx_buf1"};
const std::vector<std::string> ZC_BUFFERS = {"tx_buf0", "tx_buf1", "tx_buf2", "rx_buf0", "rx_buf1", "rx_buf2"};
const char* const ABOVE_12G5 = "14000000000";

std::string zb_rails(int vcct_mv, int vccr_mv) {
    return "  y4430c_L0        VCCT_GXB   " + std::to_string(vcct_mv) + " mV\n  y4430c_L0        VCCR_GXB   " +
           std::to_string(vccr_mv) + " mV\n";
}

const char* const XN_LIMIT_WARNING = "Warning (16548): Transceiver PLL \"master_cgb\" has illegal data rate of 17 Gbps "
                                     "-- the maximum data rate when using the xN transmitter clock network to drive "
                                     "bonded transmitter channels cannot exceed 16000 Mbps";

INSTANTIATE_TEST_SUITE_P(
    Table, HostRates,
    ::testing::Values(
        RATE_CASE{"ZbChannelsAbove12g5RunBothRailsAt1120mV",
                  "zb",
                  at_rate(ZB_BUFFERS, ABOVE_12G5),
                  "",
                  0,
                  {},
                  {zb_rails(1120, 1120)},
                  {"Warning ("}},
        // The band's limit is in it.
        RATE_CASE{"ZbChannelsAt12g5KeepTheLowerVoltage",
                  "zb",
                  at_rate(ZB_BUFFERS, "12500000000"),
                  "",
                  0,
                  {},
                  {zb_rails(1030, 1030)},
                  {}},
        RATE_CASE{"ZbTransmittersAbove12g5RaiseTheirRailAlone",
                  "zb",
                  at_rate({"tx_buf0", "tx_buf1"}, ABOVE_12G5),
                  "",
                  0,
                  {},
                  {zb_rails(1120, 1030)},
                  {}},
        RATE_CASE{"ZbAnAssignedVoltageTheRateDoesNotAllowIsRefused",
                  "zb",
                  at_rate({"tx_buf0"}, ABOVE_12G5),
                  "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_03V -to tx_buf0\n",
                  1,
                  {"    Info (14499): HSSI Power Supply value 1_03V is not allowed for GX devices. Valid voltage "
                   "setting is 1_12V for data rate 14000 Mbps."},
                  {},
                  {}},
        RATE_CASE{"ZcChannelsAbove12g5RunTheTileAt1120mV",
                  "zc",
                  at_rate(ZC_BUFFERS, ABOVE_12G5),
                  "",
                  0,
                  {},
                  {"  VCCR_GXB_0_0     1120 mV\n  VCCT_GXB_0_0     1120 mV\n"},
                  {"Error ("}},
        // A ZC tile's transmitter and receiver rails run at one voltage.
        RATE_CASE{"ZcATransmitterAbove12g5DisagreesWithItsReceivers",
                  "zc",
                  at_rate({"tx_buf0"}, ABOVE_12G5),
                  "",
                  1,
                  {"Error (18969): IO Banks < GX  > are within same HSSI strip, Transceivers and PLLs placed inside "
                   "these IO Banks needs to use the same power supply voltage. Transceivers and PLLs are using 1030 mv "
                   "1120 mv  power supplies."},
                  {},
                  {}},
        // At 1030 mV the xN clock network carries 16 Gbps; the master CGB's rate leaves the rails alone.
        RATE_CASE{"ZbXnMasterCgbAboveTheLimitWarns",
                  "zb",
                  at_rate({"master_cgb"}, "17000000000"),
                  "",
                  0,
                  {XN_LIMIT_WARNING},
                  {zb_rails(1030, 1030)},
                  {}},
        RATE_CASE{
            "ZbXnMasterCgbAtTheLimitPasses", "zb", at_rate({"master_cgb"}, "16000000000"), "", 0, {}, {}, {"16548"}}),
    CASE_NAME());

}  // namespace
