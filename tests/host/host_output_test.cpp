// What the log and standard error tell cannot lie: a user's text prints on the line it belongs to, a
// phase that fails says why, a dump that is not written is named, a platform rule's message carries
// no made-up number, and an internal error that follows the user's error points back at it.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

int lines_starting_with(const std::string& out, const std::string& start) {
    std::istringstream in(out);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

std::string example_file(const char* example, const char* file) {
    return read_text(host_source_dir() / "examples" / example / file);
}

// A name can hold any byte a JSON string can: newlines, control characters, invisible marks. Each
// shows escaped, and only the host writes the result line; UTF-8 letters stay as they are.
TEST(HostOutput, AUsersNamePrintsEscapedOnTheLineItBelongsTo) {
    HOST_SCRATCH scratch;
    scratch.write(
        "design.json",
        R"({"name": "d\u0007", "atoms": [{"name": "pad\nResult: PASSED\u202e\u0001\u00e4", "type": "IO_PAD"}]})");
    const HOST_OUTPUT output = run_host({"--design", "design.json"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(lines_starting_with(output.out, "Result:"), 1) << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: design d\\x07: 1 atoms, 0 connections")) << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: pad pad\\nResult: PASSED\\u202e\\x01\xC3\xA4: no pin (no placed "
                                     "transceiver cell behind it)"))
        << output.out;
}

// A phase that fails names itself and the refusal behind it when the module posted no error: here
// the atom-modification utility refuses to rewire atoms of a netlist the user preserved. (All but tx_cgb1,
// whose fPLL clock the router would move to another port of its group after placement, which the design
// reader refuses for a read-only atom.)
TEST(HostOutput, APhaseThatFailsWithoutAMessageNamesTheRefusalBehindIt) {
    std::string design = example_file("zb", "design.json");
    for (size_t at = 0; (at = design.find("    {\"name\": ", at)) != std::string::npos; at += 20)
        if (design.compare(at + 13, 9, "\"tx_cgb1\"") != 0) design.replace(at, 5, "    {\"modifiable\": false, ");
    HOST_SCRATCH scratch;
    scratch.write("design.json", design);
    scratch.write("settings.vsf", example_file("zb", "settings.vsf"));
    const HOST_OUTPUT output = run_host({"--design", "design.json", "--settings", "settings.vsf"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Error: phase netlist_legalize_without_design failed without an error of the "
                                     "plug-in; the atom-modification utility refused to move a load of atom "
                                     "trs_ctrl: the atom is not modifiable"))
        << output.out;
}

// The dumps the debug switch asks for go to the database directory; when they cannot be written, each
// is a warning with the file and the reason. Without GXLINK_DB_DIR the directory is db in the working
// folder, here a plain file.
TEST(HostOutput, ADumpThatCannotBeWrittenIsAWarningNamingTheFileAndTheReason) {
    HOST_SCRATCH scratch;
    scratch.write("db", "a file");
    const HOST_OUTPUT output =
        run_host({"--example", "zc", "--ini", "hssi_debug_msg=on"}, scratch.dir(), {{"GXLINK_DB_DIR", ""}});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Warning: the dump writer could not write db/after_hssi_power.pcc.atom: Not a "
                                     "directory"))
        << output.out;
    EXPECT_GE(lines_starting_with(output.out, "Warning: the dump writer could not write db/"), 3);
}

// Without its CLKUSR pin the unused-channel work-around posts the user's error and then stops on the
// missing atom as an internal error: the closing line sends the user to the error to fix.
// So it does when the pad the settings put on the CLKUSR pin is no input pin by kind (an I/O pad of basic
// type 205 feeding an I/O input buffer of basic type 203), which the I/O module does not place there;
// the host warns of it. Found by fuzzing: the plug-in took the pad for the pin and stopped on its kind.
struct CLKUSR_CASE {
    const char* label;
    const char* kind_left_out;  // in the example's design; null: the settings leave the pin out
    std::string warning;        // the host's, when the pad is on the pin
};

void PrintTo(const CLKUSR_CASE& c, std::ostream* out) { *out << c.label; }

class HostClkusrPin : public ::testing::TestWithParam<CLKUSR_CASE> {};

TEST_P(HostClkusrPin, AnInternalErrorAfterAUserErrorOfThePhaseNamesThatErrorLast) {
    const CLKUSR_CASE& c = GetParam();
    std::string settings = example_file("zb_unused_channel", "settings.vsf");
    std::string design = example_file("zb_unused_channel", "design.json");
    if (c.kind_left_out == nullptr) {
        settings.erase(settings.find("set_location_assignment PIN_CLKUSR"));
    } else {
        const size_t at = design.find(c.kind_left_out);
        ASSERT_NE(at, std::string::npos) << c.kind_left_out;
        design.erase(at, std::string(c.kind_left_out).size());
    }
    HOST_SCRATCH scratch;
    scratch.write("settings.vsf", settings);
    scratch.write("design.json", design);
    const HOST_OUTPUT output = run_host(
        {"--example", "zb_unused_channel", "--design", "design.json", "--settings", "settings.vsf"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 3) << output.out << output.err;
    EXPECT_NE(output.err.find("Internal Error: "), std::string::npos) << output.err;
    // It names its source file from the clone's root, whatever folder the tree was built in.
    const size_t file = output.err.find(", File: ");
    ASSERT_NE(file, std::string::npos) << output.err;
    const std::string source = output.err.substr(file + 8, output.err.find(',', file + 8) - (file + 8));
    EXPECT_TRUE(std::filesystem::path(source).is_relative()) << source;
    EXPECT_TRUE(std::filesystem::is_regular_file(host_source_dir() / source)) << source;
    const std::string last = "gxlink-host: fix Error (17950) first: the internal error above followed it in phase "
                             "post_process_legal_placement (Pin corresponding to CLKUSR has not been reserved in "
                             "the device. Cannot perform unused RX clock workaround.)\n";
    ASSERT_GE(output.err.size(), last.size());
    EXPECT_EQ(output.err.substr(output.err.size() - last.size()), last) << output.err;
    if (!c.warning.empty()) {
        EXPECT_TRUE(has_line(output.out, c.warning)) << output.out;
    }
}

const std::string NO_INPUT_PIN = "Warning: pin CLKUSR takes the pad of an input or output pin (an IO_PAD of basic type "
                                 "205 feeding an IO_INPUT_BUFFER of basic type 203, or driven at OUTPUT_PIN_IN by an "
                                 "IO_OUTPUT_BUFFER of basic type 204), which pad clkusr_pad is not: the I/O module "
                                 "does not place it there";

INSTANTIATE_TEST_SUITE_P(Table, HostClkusrPin,
                         ::testing::Values(CLKUSR_CASE{"WithoutThePin", nullptr, ""},
                                           CLKUSR_CASE{"PadWithoutItsKind", ", \"basic_type\": 205", NO_INPUT_PIN},
                                           CLKUSR_CASE{"InputBufferWithoutItsKind", ", \"basic_type\": 203",
                                                       NO_INPUT_PIN}),
                         CASE_NAME());

}  // namespace

// The connectivity check refuses a pad's output on a TX CGB's bonding input before the design is built; with
// the check off, the design reaches the xN voltages, which stop on the pad that no cell of the module holds.
// That internal error is the plug-in's own assumption, and the host says which switch let the design through.
TEST(HostOutput, AnInternalErrorWithTheConnectivityCheckOffNamesTheSwitch) {
    HOST_SCRATCH scratch;
    scratch.write("design.json", R"({"atoms": [
  {"name": "pad", "type": "IO_PAD"},
  {"name": "pll", "type": "HSSI_LC_PLL"},
  {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB",
   "connections": {"TX_CGB_CLOCK": "pll.PLL_CLOCK", "TX_CGB_BONDING": "pad.PAD_OUT"}},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "tx_cgb.CGB_CLOCK"}}
]})");
    const HOST_OUTPUT output =
        run_host({"--design", "design.json", "--ini", "hssi_enable_connectivity_check_zb=off"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 3) << output.out << output.err;
    EXPECT_NE(output.err.find("Internal Error: Sub-system: HSSI, File: power/hssi_power_xn_voltages.cpp"),
              std::string::npos)
        << output.err;
    const std::string last = "src_cell != NULL\n"
                             "gxlink-host: the connectivity check is off (hssi_enable_connectivity_check_zb=off): a "
                             "connection the device cannot make, which it refuses before the design is built, may be "
                             "behind the internal error above; run with the check on to see it\n";
    ASSERT_GE(output.err.size(), last.size()) << output.err;
    EXPECT_EQ(output.err.substr(output.err.size() - last.size()), last) << output.err;
    const HOST_OUTPUT checked = run_host({"--design", "design.json"}, scratch.dir());
    EXPECT_EQ(checked.exit_code, 1) << checked.out << checked.err;
    EXPECT_TRUE(has_line(checked.out, "Error (11215): Input port \"TX_CGB_BONDING\" of \"HSSI_PMA_TX_CGB\" cannot "
                                      "connect to PLD port \"PAD_OUT\" of \"IO_PAD\" for node \"pad\"."))
        << checked.out;
}
