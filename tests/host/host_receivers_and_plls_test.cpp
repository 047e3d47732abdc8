// Whole runs of the corpus designs whose receivers and reconfigured PLLs the rules read through the
// channels' deserializers and the PLLs' reference-clock multiplexers: every receiver is a channel to the
// pre-placement rules, and a reconfigured PLL's pairing with its multiplexer ends in the one error that
// describes its wiring.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the host program once for each row of a table and compares its exit code and log with what
// the row expects. A row's arguments go into the child's command line, and the captured output
// comes back to be searched for lines that must appear and line starts that must not. The rows for
// reconfigured PLLs take their forbidden starts from one shared list of three errors, so a
// correctly wired design shows none of them and a miswired one shows its own error alone.
struct RUN_CASE {
    const char* label;
    std::vector<std::string> args;  // after the corpus folder's
    // 0 goes with the two correctly wired PLL designs; each row that expects an error line has 1.
    int exit_code;
    std::vector<std::string> lines;   // in the log, whole
    std::vector<std::string> absent;  // no log line starts so
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RUN_CASE; without it a failing case would be printed as raw bytes rather than its label.
void PrintTo(const RUN_CASE& c, std::ostream* out) { *out << c.label; }

class HostReceiversAndPlls : public ::testing::TestWithParam<RUN_CASE> {};

TEST_P(HostReceiversAndPlls, EndWithTheRuleTheirWiringBreaks) {
    const RUN_CASE& c = GetParam();
    // The folder is given explicitly so that the row's example name is looked up in the test
    // corpus, not among the examples installed beside the program.
    std::vector<std::string> args = {"--examples-dir", (host_source_dir() / "corpus").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    // EXPECT rather than ASSERT, so a wrong exit code still lets the log checks below run and
    // report.
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    for (const std::string& start : c.absent) {
        // With position 0, rfind can match only at the start of the line: it returns 0 for a line
        // that begins with the text and npos otherwise. A line that merely mentions the error
        // further in therefore passes.
        for (const std::string& line : lines_of(output.out)) EXPECT_NE(line.rfind(start, 0), 0u) << line;
    }
}

// The three errors of a reconfigured PLL and its multiplexer.
const std::vector<std::string> KSMM_PAIR_ERRORS = {"Error (16072)", "Error (16073)", "Error (16074)"};

// For "Error (16073)" this returns 16072 and 16074. The id must be spelled exactly as in the list:
// one that matches nothing returns all three, and the row would then forbid the very error it
// expects.
std::vector<std::string> except(const std::string& id) {
    std::vector<std::string> others;
    for (const std::string& error : KSMM_PAIR_ERRORS)
        if (error != id) others.push_back(error);
    return others;
}

// Rows are filled by position, and lines and absent have the same type, so swapping them compiles
// but inverts the check. An empty list checks nothing: the receiver rows forbid no line, and the
// two passing PLL rows rest on the exit code and the absent errors.
INSTANTIATE_TEST_SUITE_P(
    Corpus, HostReceiversAndPlls,
    ::testing::Values(
        // Receivers: the checker's channel record of a receiver, through its deserializer and its CDR PLL's
        // multiplexer.
        RUN_CASE{"a GT receiver on a part without GT pins",
                 {"--example", "zb_gt_receiver"},
                 1,
                 {"Error (13116): There are 1 GT channels in the design, but this part does not support GT "
                  "channels.."},
                 {}},
        RUN_CASE{"a ZB duplex channel on two channels' pins",
                 {"--example", "zb_split_duplex"},
                 1,
                 {"Error (15598): Incompatible pin pair assignment. RX pin < rx_pad0 > is assigned to pin location "
                  "E649_102; TX pin < tx_pad0 > is assigned to pin location E649_146, but the pin locations are not "
                  "compatible. To correct the incompatibility, assign the specified RX pin to pin location E649_145 "
                  "or remove the pin assignments."},
                 {}},
        RUN_CASE{"a ZC duplex channel on two channels' pins",
                 {"--example", "zc_split_duplex"},
                 1,
                 {"Error (15598): Incompatible pin pair assignment. RX pin < rx_pad0 > is assigned to pin location "
                  "E649_100; TX pin < tx_pad0 > is assigned to pin location E649_142, but the pin locations are not "
                  "compatible. To correct the incompatibility, assign the specified RX pin to pin location E649_141 "
                  "or remove the pin assignments."},
                 {}},
        // Reconfigured PLLs and their multiplexers.
        RUN_CASE{
            "ZB PLLs reconfigured with their multiplexers", {"--example", "zb_reconfig_plls"}, 0, {}, KSMM_PAIR_ERRORS},
        RUN_CASE{
            "ZC PLLs reconfigured with their multiplexers", {"--example", "zc_reconfig_plls"}, 0, {}, KSMM_PAIR_ERRORS},
        RUN_CASE{
            "a reconfigured PLL without its multiplexer",
            {"--example", "zb_reconfig_pll_without_mux"},
            1,
            {"Error (16073): Input port \"DB_IPORT_REFCLK\" of PLL \"tx_pll\" is not connected to a PLL REFCLK_MUX. "
             "Both PLL and REFCLK_MUX must connect to output port \"KSMM\" of the Transceiver Kestin "
             "Memory-Mapped Interface \"ksmm_pll\"."},
            except("Error (16073)")},
        RUN_CASE{
            "a reconfigured multiplexer without its PLL",
            {"--example", "zb_reconfig_mux_without_pll"},
            1,
            {"Error (16074): Output port \"REFCLK_SELECT_MUX_OUT\" of PLL REFCLK_MUX \"lc_mux\" is not connected to a "
             "PLL. Both PLL and REFCLK_MUX must connect to output port \"KSMM\" of the Transceiver Kestin "
             "Memory-Mapped Interface \"ksmm_pll\"."},
            except("Error (16074)")},
        RUN_CASE{"a reconfigured PLL whose multiplexer the interface leaves out",
                 {"--example", "zb_reconfig_mux_off_interface"},
                 1,
                 {"Error (16072): Input port \"KSMM\" of PLL REFCLK_MUX \"lc_mux\" and input port \"KSMM\" of PLL "
                  "\"tx_pll\" must connect to output port \"KSMM\" of the Transceiver Kestin Memory-Mapped "
                  "Interface \"ksmm_pll\"."},
                 except("Error (16072)")}),
    CASE_NAME());

}  // namespace
