// What a run tells the user: pin assignments honoured by the placer and pads reported by their pin,
// the settings the reader accepts, the unused-channel work-around they ask for, the ini switches in
// effect, debug text, files written to the
// database directory, and a summary that counts what the log shows.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

namespace host_run_test {

namespace {

const std::vector<std::string> ZB_WITH_SETTINGS = {"--design", "design.json", "--settings", "settings.vsf"};

std::string zb_design() { return read_text(host_source_dir() / "examples/zb/design.json"); }

// --- pin assignments ---------------------------------------------------------------------------

struct PIN_CASE {
    const char* label;
    const char* settings;
    std::vector<std::string> lines;  // lines the log must hold
};

void PrintTo(const PIN_CASE& c, std::ostream* out) { *out << c.label; }

class HostPinAssignments : public ::testing::TestWithParam<PIN_CASE> {};

TEST_P(HostPinAssignments, FixTheCellsBehindThePadsAtTheirPins) {
    const PIN_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    scratch.write("design.json", zb_design());
    scratch.write("settings.vsf", c.settings);
    const HOST_OUTPUT output = run_host(ZB_WITH_SETTINGS, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostPinAssignments,
    ::testing::Values(
        // Each receiver stands in the channel of a transmitter of its reconfiguration interface.
        // Unpinned, the module's floorplan places the channels' clusters, and the pads with them.
        PIN_CASE{"NoAssignmentTheFloorplansChoice",
                 "",
                 {"Info: cell rx_buf0 (HSSI_PMA_RX_BUF) placed at E3374_73 (pin rx_serial_ch0)",
                  "Info: pad rx_pad0 on pin rx_serial_ch0 (with cell rx_buf0 in cluster HSSI_RX_CHANNEL_CLUSTER_0, "
                  "which the module placed before placement)",
                  "Info: pad tx_pad0 on pin tx_serial_ch0 (with cell tx_buf0 in cluster HSSI_TX_CHANNEL_CLUSTER_2, "
                  "which the module placed before placement)",
                  "Info: pad rx_pad1 on pin rx_serial_ch3 (with cell rx_buf1 in cluster HSSI_RX_CHANNEL_CLUSTER_1, "
                  "which the module placed before placement)",
                  "Info: pad tx_pad1 on pin tx_serial_ch3 (with cell tx_buf1 in cluster HSSI_TX_CHANNEL_CLUSTER_3, "
                  "which the module placed before placement)"}},
        PIN_CASE{"SwappedRxPins",
                 "set_location_assignment PIN_rx_serial_ch1 -to rx_pad0\n"
                 "set_location_assignment PIN_rx_serial_ch0 -to rx_pad1\n",
                 {"Info: cell rx_buf0 (HSSI_PMA_RX_BUF) placed at E3374_116 (pin rx_serial_ch1, assigned)",
                  "Info: cell rx_buf1 (HSSI_PMA_RX_BUF) placed at E3374_73 (pin rx_serial_ch0, assigned)",
                  "Info: pad rx_pad0 on pin rx_serial_ch1 (location assignment, cell rx_buf0)",
                  "Info: pad rx_pad1 on pin rx_serial_ch0 (location assignment, cell rx_buf1)"}},
        PIN_CASE{"TxPinsAwayFromTheFirstChannels",
                 "set_location_assignment PIN_tx_serial_ch5 -to tx_pad0\n"
                 "set_location_assignment PIN_tx_serial_ch4 -to tx_pad1\n",
                 {"Info: pad tx_pad0 on pin tx_serial_ch5 (location assignment, cell tx_buf0)",
                  "Info: pad tx_pad1 on pin tx_serial_ch4 (location assignment, cell tx_buf1)"}},
        PIN_CASE{"ALaterAssignmentOfThePadReplacesTheEarlier",
                 "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n"
                 "set_location_assignment PIN_rx_serial_ch3 -to rx_pad0\n"
                 "set_location_assignment PIN_rx_serial_ch0 -to rx_pad1\n",
                 {"Info: pad rx_pad0 on pin rx_serial_ch3 (location assignment, cell rx_buf0)",
                  "Info: pad rx_pad1 on pin rx_serial_ch0 (location assignment, cell rx_buf1)"}},
        PIN_CASE{"ReferenceClockPin",
                 "set_location_assignment PIN_refclk_inp_0 -to refclk_pad\n",
                 {"Info: cell refclk_div (HSSI_MK_REFCLK_DIVIDER) placed at E3820_346 (pin refclk_inp_0, assigned)",
                  "Info: pad refclk_pad on pin refclk_inp_0 (location assignment, cell refclk_div)"}}),
    CASE_NAME());

// An assignment is honoured before the placer chooses: the assigned cell takes its pin, and the other
// cell of its kind the next free one.
TEST(HostPinAssignments, AnAssignedCellTakesItsPinAndTheOtherTheNextFreeOne) {
    HOST_SCRATCH scratch;
    scratch.write("design.json", zb_design());
    scratch.write("settings.vsf", "set_location_assignment PIN_rx_serial_ch0 -to rx_pad1\n");
    // The GT rule takes a tile's channels three by three, so a two-channel part runs without it.
    const HOST_OUTPUT output = run_host({"--design", "design.json", "--settings", "settings.vsf", "--channels", "2",
                                         "--ini", "cut_zb_hssi_allow_gt_on_any_part=on"},
                                        scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: pad rx_pad1 on pin rx_serial_ch0 (location assignment, cell rx_buf1)"))
        << output.out;
    EXPECT_NE(output.out.find("Info: cell rx_buf1 (HSSI_PMA_RX_BUF) placed at E3374_73 (pin rx_serial_ch0, assigned)"),
              std::string::npos);
    EXPECT_NE(output.out.find("Info: cell rx_buf0 (HSSI_PMA_RX_BUF) placed at E3374_116 (pin rx_serial_ch1)"),
              std::string::npos);
}

// A reference-clock pad on a pin the placer lays out but that is no reference-clock pin is the module's
// to judge, by the name the device data gives the pin: a name with "CLK" in it passes as a reference-clock
// pin. The reset pin's name has none, so the rule names the pin and stops the run before placement. The
// CLKUSR pin's passes, as does a pad no rule judges (a divider that no channel uses). The placer puts the pad
// of the CLKUSR pin on its divider's pin and says so as an error; the I/O module puts the pad on the reset pin,
// where no reference-clock cluster holds it, so the divider's cluster finds no location and the pad is left
// unplaced with it.
struct OFF_PIN_CASE {
    const char* label;
    const char* example;
    const char* settings;
    bool divider_alone;
    std::string line;    // a line the log must hold
    std::string absent;  // text the log must not hold
};

void PrintTo(const OFF_PIN_CASE& c, std::ostream* out) { *out << c.label; }

class HostReferenceClockOffItsPin : public ::testing::TestWithParam<OFF_PIN_CASE> {};

TEST_P(HostReferenceClockOffItsPin, IsNeverReportedOnIt) {
    const OFF_PIN_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = {"--example", c.example, "--settings", scratch.write("settings.vsf", c.settings)};
    if (c.divider_alone) {
        args.insert(args.end(), {"--design", scratch.write("alone.json", R"({"atoms": [
      {"name": "refclk_pad", "type": "IO_PAD"},
      {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
      {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}}
    ]})")});
    }
    const HOST_OUTPUT output = run_host(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, c.line)) << c.line << "\n" << output.out;
    EXPECT_EQ(output.out.find(c.absent), std::string::npos) << output.out;
    EXPECT_EQ(output.out.find("pad refclk_pad on pin"), std::string::npos) << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostReferenceClockOffItsPin,
    ::testing::Values(
        OFF_PIN_CASE{"ResetPin", "zb", "set_location_assignment PIN_perst_n_0 -to refclk_pad\n", false,
                     "Error (12344): Reference clock: refclk_pad are locked to pin PERST0L, which is not a legal HSSI "
                     "reference clock pin location",
                     "Info: phase placement"},
        // The pin of strip 1, on the right side.
        OFF_PIN_CASE{"ResetPinOfTheRightStrip", "zc", "set_location_assignment PIN_perst_n_1 -to refclk_pad\n", false,
                     "Error (12344): Reference clock: refclk_pad are locked to pin PERST1R, which is not a legal HSSI "
                     "reference clock pin location",
                     "Info: phase placement"},
        OFF_PIN_CASE{"ClkusrPin", "zb", "set_location_assignment PIN_CLKUSR -to refclk_pad\n", false,
                     "Error: the assignment of pin CLKUSR to pad refclk_pad is not honoured: the placer put the pad on "
                     "pin refclk_inp_0 (E649_395)",
                     "Error (12344)"},
        OFF_PIN_CASE{
            "ResetPinOfADividerNoChannelUses", "zb", "set_location_assignment PIN_perst_n_0 -to refclk_pad\n", true,
            "Error: no legal location for cell HSSI_REFCLK_CLUSTER_0 (HSSI_REFCLK_CLUSTER, holding refclk_pad, "
            "refclk_ibuf and refclk_div): no HSSI_REFCLK_CLUSTER location holds its member "
            "IO_CLUSTER_refclk_pad, fixed at PIN_perst_n_0",
            "Error (12344)"}),
    CASE_NAME());

// Assignments the reader accepts but the placement cannot honour, each with the example whose settings
// it joins: the host fixes the pins' cells and then the blocks' before the placer runs, and an
// assignment it cannot honour fails the placement with its own error line.
struct UNHONOURED_CASE {
    const char* label;
    const char* example;
    const char* settings;            // added to the example's
    std::vector<std::string> lines;  // the run's error lines
};

void PrintTo(const UNHONOURED_CASE& c, std::ostream* out) { *out << c.label; }

class HostUnhonouredAssignments : public ::testing::TestWithParam<UNHONOURED_CASE> {};

TEST_P(HostUnhonouredAssignments, FailThePlacementWithAnErrorLine) {
    const UNHONOURED_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(c.example, c.settings, scratch);
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_EQ(output.err, "");
    // Each is the run's one error: the placer places the cell without the assignment.
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(output.out))
        if (line.rfind("Error", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, c.lines) << output.out;
    EXPECT_NE(output.out.find("\n  placement                                FAILED: "), std::string::npos)
        << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostUnhonouredAssignments,
    ::testing::Values(
        // The spare pad powers bank 1B down: its quad and its channels have no location.
        UNHONOURED_CASE{"APinOfAPoweredDownBank",
                        "ze_reset_sequencer",
                        "set_location_assignment PIN_rx_serial_ch5 -to rx_pad1\n",
                        {"Error: the assignment of pin rx_serial_ch5 to pad rx_pad1 cannot be honoured: the module "
                         "made no location of the pin's block"}},
        UNHONOURED_CASE{"TheQuadBlockOfAPoweredDownBank",
                        "ze_reset_sequencer",
                        "set_location_assignment E3830_177 -to quad0\n",
                        {"Error: the assignment of E3830_177 to quad0 cannot be honoured: the module made no "
                         "location of the block"}},
        // The pin puts rx_buf0 on the block first.
        UNHONOURED_CASE{"ABlockThatAPinsCellHolds",
                        "zb",
                        "set_location_assignment E3374_73 -to rx_buf1\n",
                        {"Error: the assignment of E3374_73 to rx_buf1 cannot be honoured: location E3374_73 is not "
                         "legal for cell rx_buf1: cell rx_buf0 stands there (pin rx_serial_ch0, assigned)"}},
        // A channel of clock b pinned on the left strip, its master CGB assigned on the right one: the floorplan
        // leaves the master CGB on its block, and no wire joins the two.
        UNHONOURED_CASE{
            "ABlockOutOfThePinsReach",
            "zb_floorplan_region",
            "set_location_assignment PIN_tx_serial_ch0 -to tx_pad_b0\n",
            {"Error: no legal location for cell HSSI_TX_CHANNEL_CLUSTER_3 (HSSI_TX_CHANNEL_CLUSTER, holding "
             "tx_buf_b0, tx_pad_b0, tx_obuf_b0, tx_cgb_b0 and pld_tx_b0): on its only location "
             "HSSI_TX_CHANNEL_CLUSTER_0, its member tx_cgb_b0 found no location: its link with cell "
             "master_cgb_b at E3495_661 (assigned) has no route; to place it, change the location "
             "assignments so that one HSSI_PMA_TX_CGB location reaches every cell it links"}},
        // The reconfiguration group merges ksmm_tx into ksmm_rx.
        UNHONOURED_CASE{"TheBlockOfAnAtomThePluginRemoved",
                        "zb_reconfig_group",
                        "set_location_assignment E1111_358 -to ksmm_tx\n",
                        {"Error: the assignment of E1111_358 cannot be honoured: the plug-in removed its atom from "
                         "the netlist"}}),
    CASE_NAME());

// The CLKUSR pin takes the pad of an input pin: an I/O pad (basic type 205) feeding an I/O input buffer
// (203), or, as a user I/O pin, that of an output pin: a pad an I/O output buffer (204) drives at its
// OUTPUT_PIN_IN. The I/O module leaves any other pad off the pin, with a warning, on every family: the pad
// list says so, the flow does not constrain the pad to the pin, and so the plug-in does not take the buffer
// behind it for the pin's (it hands it no TRS oscillator's loads). Each family's example with its own
// CLKUSR atoms replaced (ZE's has none) and the pad on the pin.
struct CLKUSR_PAD_CASE {
    std::string label;
    std::string example;
    std::string atoms;  // the CLKUSR pin's atoms, each line an atom and a comma
    bool input_pin;     // the pad is an input pin's
    bool output_pin = false;
};

void PrintTo(const CLKUSR_PAD_CASE& c, std::ostream* out) { *out << c.label; }

class HostClkusrPad : public ::testing::TestWithParam<CLKUSR_PAD_CASE> {};

// The example's design with its CLKUSR atoms, if any, replaced by `atoms` and a TRS oscillator with two loads.
std::string with_clkusr_atoms(const std::string& example, const std::string& atoms) {
    std::string design = read_text(host_source_dir() / "examples" / example / "design.json");
    const size_t end = design.rfind("\n  ]");
    const size_t own = design.find("    {\"name\": \"clkusr_pad\"");
    std::string head = own != std::string::npos ? design.substr(0, own) : design.substr(0, end) + ",\n";
    return head + atoms +
           R"(    {"name": "TESSIK_INSERTED_INTOSC_FOR_TRS", "type": "CORE_LAB", "basic_type": 30},
    {"name": "trs_ctrl", "type": "CORE_LAB", "connections": {"CORE_IN": "TESSIK_INSERTED_INTOSC_FOR_TRS.OSC_CLOCK"}},
    {"name": "trs_status", "type": "CORE_LAB", "connections": {"CORE_IN": "TESSIK_INSERTED_INTOSC_FOR_TRS.OSC_CLOCK"}}
  ]
}
)";
}

TEST_P(HostClkusrPad, StandsWhereThePadListSaysAndThePluginSeesIt) {
    const CLKUSR_PAD_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    scratch.write("design.json", with_clkusr_atoms(c.example, c.atoms));
    const HOST_OUTPUT output = run_example_with_more_settings(c.example,
                                                              "set_location_assignment PIN_CLKUSR -to "
                                                              "clkusr_pad\n",
                                                              scratch, {"--design", "design.json"});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    const bool ze = c.example == "ze";
    const bool on_pin = has_line(output.out, "Info: pad clkusr_pad on pin CLKUSR (location assignment)");
    const bool off_pin = has_line(output.out, "Info: pad clkusr_pad: no pin (the I/O module does not place it on "
                                              "pin CLKUSR, which takes the pad of an input or output pin)");
    const bool warned = has_line(output.out, "Warning: pin CLKUSR takes the pad of an input or output pin (an IO_PAD "
                                             "of basic type 205 feeding an IO_INPUT_BUFFER of basic type 203, or "
                                             "driven at OUTPUT_PIN_IN by an IO_OUTPUT_BUFFER of basic type 204), "
                                             "which pad clkusr_pad is not: the I/O module does not place it there");
    // ZE parts lay out no I/O location; the ZE module replaces no oscillator.
    const bool placed = output.out.find("Info: cell clkusr_pad (IO_PAD) placed at E649_") != std::string::npos;
    const bool replaced = output.out.find("(replaced by clkusr_ibuf)") != std::string::npos;
    const bool pin_pad = c.input_pin || c.output_pin;
    EXPECT_EQ(on_pin, pin_pad) << output.out;
    EXPECT_EQ(off_pin, !pin_pad) << output.out;
    EXPECT_EQ(warned, !pin_pad) << output.out;
    EXPECT_EQ(placed, pin_pad && !ze) << output.out;
    EXPECT_EQ(replaced, c.input_pin && !ze) << output.out;
}

// The CLKUSR atoms of an input pin, the pad's and the buffer's basic types given as `pad_kind` and
// `buffer_kind` (empty: none).
std::string clkusr_input_pin(const std::string& pad_kind, const std::string& buffer_kind) {
    return R"(    {"name": "clkusr_pad", "type": "IO_PAD")" + pad_kind + R"(},
    {"name": "clkusr_ibuf", "type": "IO_INPUT_BUFFER")" +
           buffer_kind + R"(, "connections": {"IBUF_PAD_IN": "clkusr_pad.PAD_OUT"}},
    {"name": "user_clk_logic", "type": "CORE_LAB", "connections": {"CORE_IN": "clkusr_ibuf.IBUF_DATA_OUT"}},
)";
}

std::vector<CLKUSR_PAD_CASE> clkusr_pad_cases() {
    static const std::string pad_kind = R"(, "basic_type": 205)";
    static const std::string buffer_kind = R"(, "basic_type": 203)";
    static const std::vector<CLKUSR_PAD_CASE> kinds = {
        {"InputPin", "", clkusr_input_pin(pad_kind, buffer_kind), true},
        {"PadWithoutItsKind", "", clkusr_input_pin("", buffer_kind), false},
        {"BufferWithoutItsKind", "", clkusr_input_pin(pad_kind, ""), false},
        {"BothWithoutTheirKinds", "", clkusr_input_pin("", ""), false},
        {"PadAlone", "", R"(    {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205},
)",
         false},
        {"TransmitPinPad", "", R"(    {"name": "user_clk_logic", "type": "CORE_LAB"},
    {"name": "clkusr_obuf", "type": "IO_OUTPUT_BUFFER", "basic_type": 204, "connections": {"OBUF_DATA_IN": "user_clk_logic.CORE_OUT"}},
    {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205, "connections": {"PAD_IN": "clkusr_obuf.OBUF_PAD_OUT"}},
)",
         false},
        {"OutputPin", "", R"(    {"name": "user_clk_logic", "type": "CORE_LAB"},
    {"name": "clkusr_obuf", "type": "IO_OUTPUT_BUFFER", "basic_type": 204, "connections": {"OBUF_DATA_IN": "user_clk_logic.CORE_OUT"}},
    {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205, "connections": {"OUTPUT_PIN_IN": "clkusr_obuf.OBUF_PAD_OUT"}},
)",
         false, true},
    };
    std::vector<CLKUSR_PAD_CASE> cases;
    for (const char* example : {"zb", "zc", "ze"}) {
        for (const CLKUSR_PAD_CASE& kind : kinds)
            cases.push_back({example + (" " + kind.label), example, kind.atoms, kind.input_pin, kind.output_pin});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, HostClkusrPad, ::testing::ValuesIn(clkusr_pad_cases()), CASE_NAME());

// --- the summary counts what the log shows --------------------------------------------------------

struct COUNTED {
    int errors = 0;
    int warnings = 0;
    int info = 0;
    int debug = 0;
};

COUNTED count_lines(const std::string& out) {
    COUNTED counted;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos) continue;
        const std::string start = line.substr(text);
        if (start.rfind("Error", 0) == 0) ++counted.errors;
        if (start.rfind("Warning", 0) == 0) ++counted.warnings;
        if (start.rfind("Info", 0) == 0) ++counted.info;
        if (start.rfind("Debug", 0) == 0) ++counted.debug;
    }
    return counted;
}

struct SUMMARY_CASE {
    const char* label;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int exit_code;
};

void PrintTo(const SUMMARY_CASE& c, std::ostream* out) { *out << c.label; }

class HostSummary : public ::testing::TestWithParam<SUMMARY_CASE> {};

TEST_P(HostSummary, CountsEveryLineOfTheLogBySeverity) {
    const SUMMARY_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host(c.args, scratch.dir(), c.env);
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    const size_t summary = output.out.find("\n==== Summary ====\n");
    ASSERT_NE(summary, std::string::npos) << output.out;
    const COUNTED counted = count_lines(output.out.substr(0, summary));
    const std::string expected = "Messages: " + std::to_string(counted.errors) +
                                 (counted.errors == 1 ? " error, " : " errors, ") + std::to_string(counted.warnings) +
                                 (counted.warnings == 1 ? " warning, " : " warnings, ") + std::to_string(counted.info) +
                                 " info, " + std::to_string(counted.debug) + " debug";
    EXPECT_TRUE(has_line(output.out, expected)) << expected << "\n" << output.out;
    EXPECT_EQ(has_line(output.out, "Result: PASSED"), c.exit_code == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostSummary,
    ::testing::Values(SUMMARY_CASE{"Passing", {"--example", "zb"}, {}, 0},
                      SUMMARY_CASE{
                          "CellsWithoutLocation",
                          {"--example", "zb", "--channels", "1", "--ini", "cut_zb_hssi_allow_gt_on_any_part=on"},
                          {},
                          1},
                      SUMMARY_CASE{"UnknownIniSwitch", {"--example", "ze", "--ini", "no_such_switch=on"}, {}, 0},
                      SUMMARY_CASE{"DebugText", {"--example", "zc"}, {{"GXLINK_DEBUG_LEVEL", "2"}}, 0}),
    CASE_NAME());

// Every atom of the netlist as the plug-in left it is accounted for: in a cell of the module, or
// outside them by type. The example's TRS oscillator, which the plug-in replaces by the CLKUSR
// pin's buffer, is read but no longer counted (and never read again once deleted); the PMA_AUX and
// PMA_UC blocks the plug-in inserts are counted in cells. The pins' pads and buffers are cells of the I/O
// module, not of the transceiver module.
TEST(HostSummary, AccountsForEveryDesignAtom) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host({"--example", "zb"}, scratch.dir());
    EXPECT_TRUE(has_line(output.out, "Info: design zb_duplex_x2: 37 atoms, 42 connections")) << output.out;
    EXPECT_TRUE(has_line(output.out, "Design atoms: 38: 19 in cells of the module, 19 outside them (7 CORE_LAB, 4 "
                                     "IO_INPUT_BUFFER, 2 IO_OUTPUT_BUFFER, 6 IO_PAD)"))
        << output.out;
    // The I/O module's cells include the CLKUSR pin's pad, which the settings put on its pin.
    EXPECT_TRUE(has_line(output.out, "Cells placed: 41 of 41 (6 of them the module's own, of no design atom; 16 the "
                                     "I/O module's, of the transceiver pins)"))
        << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: cell clkusr_pad (IO_PAD) placed at E649_558: a cell of the I/O module"))
        << output.out;
    EXPECT_TRUE(has_line(output.out,
                         "Info: cell HSSI_PLD_INTERFACE (HSSI_PLD_INTERFACE) placed at HSSI_PLD_INTERFACE: no atom of "
                         "the design but the module's core-interface cell, where every link between a transceiver "
                         "port and the core fabric ends"));
}

// --- unused channels kept toggling against BTI ageing ----------------------------------------------

// The zb_unused_channel example (a listed ZB part of one strip of three channels: a duplex channel, a
// transmitter whose receiver is unused, and an unused channel location; the CLKUSR pin placed) with
// other requests and strips: the host hands the global request to the plug-in, and
// the strips' rail voltages the power-supply feature chose decide which strips the work-around examines.
struct UNUSED_CHANNEL_CASE {
    const char* label;
    std::vector<std::string> args;  // after the design and settings
    bool request;                   // the global PRESERVE_UNUSED_XCVR_CHANNEL ON
    const char* more_settings;
    std::vector<std::string> lines;   // lines the log must hold
    std::vector<std::string> absent;  // texts it must not hold
};

void PrintTo(const UNUSED_CHANNEL_CASE& c, std::ostream* out) { *out << c.label; }

class HostUnusedChannels : public ::testing::TestWithParam<UNUSED_CHANNEL_CASE> {};

TEST_P(HostUnusedChannels, TheWorkAroundFollowsTheRequestThePartAndTheStrips) {
    const UNUSED_CHANNEL_CASE& c = GetParam();
    const std::filesystem::path example = host_source_dir() / "examples/zb_unused_channel";
    std::string settings;
    std::istringstream in(read_text(example / "settings.vsf"));
    for (std::string line; std::getline(in, line);)
        if (c.request || line.find("PRESERVE_UNUSED_XCVR_CHANNEL") == std::string::npos) settings += line + "\n";
    HOST_SCRATCH scratch;
    scratch.write("design.json", read_text(example / "design.json"));
    scratch.write("settings.vsf", settings + c.more_settings);
    std::vector<std::string> args = {"--family", "ZB", "--channels", "3"};
    args.insert(args.end(), ZB_WITH_SETTINGS.begin(), ZB_WITH_SETTINGS.end());
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HOST_OUTPUT output = run_host(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    for (const std::string& text : c.absent) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

const char* const WORKAROUND_ATOM = "work-around atom";
const char* const PRESERVING_TWO_RX =
    "Info (17952): Global preservation of unused RX channels is enabled. Preserving 2 unused RX channel location(s).";
const char* const PRESERVING_ONE_TX =
    "Info (18653): Global preservation of unused TX channels is enabled. Preserving 1 unused TX channel location(s).";
const char* const HINT_1 = "    Info (19540): Add the VSF assignment 'set_instance_assignment -name "
                           "PRESERVE_UNUSED_XCVR_CHANNEL ON -to <pin_name>' for each unused channel that will be "
                           "used in future.";
const char* const HINT_2 = "    Info (19541): The above VSF assignment will preserve the performance of specified "
                           "channels over time, and works only if the design uses at least 1 transceiver channel.";

INSTANTIATE_TEST_SUITE_P(
    Table, HostUnusedChannels,
    ::testing::Values(
        UNUSED_CHANNEL_CASE{
            "ListedPartWithTheRequest",
            {"--base-device", "930"},
            true,
            "",
            {"Info: work-around atom UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_PLL0 "
             "(HSSI_PMA_CDR_PLL): constrained to E3492_167; 16043 = 1, 16052 = 3; DB_IPORT_REFCLK from "
             "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX0.REFCLK_SELECT_MUX_OUT",
             "Info: work-around atom UNUSED_RXTX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_TX_BUF0 "
             "(HSSI_PMA_TX_BUF): constrained to E3376_151",
             // The transmitter's empty CDR PLL: an RX-only one.
             "Info: work-around atom UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_PLL1 "
             "(HSSI_PMA_CDR_PLL): constrained to E3492_124; 16043 = 0, 16052 = 0; DB_IPORT_REFCLK from "
             "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX1.REFCLK_SELECT_MUX_OUT",
             "Design atoms: 33: 14 in cells of the module, 14 outside them (4 CORE_LAB, 3 "
             "IO_INPUT_BUFFER, 2 IO_OUTPUT_BUFFER, 5 IO_PAD), 5 inserted after placement"},
            {"Warning"}},
        // The other listed base devices preserve the same way.
        UNUSED_CHANNEL_CASE{"ListedPart944WithTheRequest",
                            {"--base-device", "944"},
                            true,
                            "",
                            {PRESERVING_TWO_RX, PRESERVING_ONE_TX},
                            {"Warning"}},
        UNUSED_CHANNEL_CASE{"ListedPart962WithTheRequest",
                            {"--base-device", "962"},
                            true,
                            "",
                            {PRESERVING_TWO_RX, PRESERVING_ONE_TX},
                            {"Warning"}},
        UNUSED_CHANNEL_CASE{"NoRequestWarnsOfTheUnusedChannels",
                            {"--base-device", "930"},
                            false,
                            "",
                            {"Warning (17951): There are 2 unused RX channels in the design.", HINT_1, HINT_2,
                             "Warning (18655): There are 1 unused TX channels in the design."},
                            {WORKAROUND_ATOM}},
        UNUSED_CHANNEL_CASE{
            "PartNotListed",
            {},
            true,
            "",
            {"Warning (18142): Unused channel preservation is not supported for a non-production device."},
            {WORKAROUND_ATOM, "unused RX channels in the design"}},
        // The second strip's rails are off (no channel of the design there): its three channels are left.
        UNUSED_CHANNEL_CASE{"OnlyThePoweredStrip",
                            {"--base-device", "930", "--strips", "2"},
                            true,
                            "",
                            {"Info (17952): Global preservation of unused RX channels is enabled. Preserving 2 "
                             "unused RX channel location(s).",
                             "  XCVR_STRIP_R     VCCEHT     off"},
                            {"PMA_CDR_PLL2"}},
        UNUSED_CHANNEL_CASE{"BothStripsAssignedPowered",
                            {"--base-device", "930", "--strips", "2"},
                            true,
                            "set_global_assignment -name XCVR_POWER_BOTH_STRIPS ON\n",
                            {"Info (17952): Global preservation of unused RX channels is enabled. Preserving 5 "
                             "unused RX channel location(s).",
                             "Info (18654): Preserved 4 unused TX channel(s)."},
                            {}}),
    CASE_NAME());

// --- outputs that drive nothing ------------------------------------------------------------------

// An atom keeps the outputs of its primitive whether anything loads them or not, as the suite's netlist
// does: the plug-in, which takes the CLKUSR pin's input buffer and the TRS oscillator by those outputs,
// runs its course on them. Each design had ended in the plug-in's internal error.
struct UNLOADED_CASE {
    const char* label;
    std::vector<std::string> args;  // the example or the device options
    std::string design;
    const char* settings;            // added to the example's, if one is run
    std::vector<std::string> lines;  // lines the log must hold
};

void PrintTo(const UNLOADED_CASE& c, std::ostream* out) { *out << c.label; }

class HostUnloadedOutputs : public ::testing::TestWithParam<UNLOADED_CASE> {};

TEST_P(HostUnloadedOutputs, RunTheirCourse) {
    const UNLOADED_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const std::vector<std::string> design = {"--design", scratch.write("design.json", c.design)};
    std::vector<std::string> args = c.args;
    args.insert(args.end(), design.begin(), design.end());
    args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = c.args.front() == "--example"
                                   ? run_example_with_more_settings(c.args[1], c.settings, scratch, design)
                                   : run_host(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
}

// The example's design without the lines that hold `texts`, or without the texts where they are no line.
std::string example_design_without(const std::string& example, const std::vector<std::string>& texts) {
    std::string design = read_text(host_source_dir() / "examples" / example / "design.json");
    for (const std::string& text : texts) {
        const size_t at = design.find(text);
        if (at == std::string::npos) return "missing: " + text;
        const bool line = text.front() == '{';
        const size_t from = line ? design.rfind('\n', at) : at;
        design.erase(from, line ? design.find('\n', at) - from : text.size());
    }
    return design;
}

const std::string OSCILLATOR_LOAD = R"(, "connections": {"CORE_IN": "TESSIK_INSERTED_INTOSC_FOR_TRS.OSC_CLOCK"})";

INSTANTIATE_TEST_SUITE_P(
    Table, HostUnloadedOutputs,
    ::testing::Values(
        UNLOADED_CASE{"ClkusrBufferDrivingNothing",
                      {"--example", "zb"},
                      example_design_without("zb", {R"({"name": "user_clk_logic")"}),
                      "",
                      {"Info:   deleted 1 atom: TESSIK_INSERTED_INTOSC_FOR_TRS (replaced by clkusr_ibuf)"}},
        UNLOADED_CASE{"TrsOscillatorWithoutLoads",
                      {"--example", "zc"},
                      example_design_without("zc", {OSCILLATOR_LOAD, OSCILLATOR_LOAD}),
                      "",
                      {"Info:   deleted 1 atom: TESSIK_INSERTED_INTOSC_FOR_TRS"}},
        UNLOADED_CASE{"ClkusrBufferDrivingNothingClocksTheWorkAround",
                      {"--family", "ZB", "--strips", "1", "--channels", "3", "--base-device", "930"},
                      R"({"atoms": [
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF"},
  {"name": "cdr", "type": "HSSI_PMA_CDR_PLL"},
  {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF"},
  {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205},
  {"name": "clkusr_ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "clkusr_pad.PAD_OUT"}}
]})",
                      "set_global_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON\n"
                      "set_location_assignment PIN_CLKUSR -to clkusr_pad\n",
                      {"Info: work-around atom UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX0 "
                       "(element 4000); SELECT_MUX_CLOCK from clkusr_ibuf.IBUF_DATA_OUT"}}),
    CASE_NAME());

// --- settings the reader accepts --------------------------------------------------------------------

struct SETTINGS_CASE {
    const char* label;
    const char* settings;
    int assignments;
};

void PrintTo(const SETTINGS_CASE& c, std::ostream* out) { *out << c.label; }

class HostSettingsAccepted : public ::testing::TestWithParam<SETTINGS_CASE> {};

TEST_P(HostSettingsAccepted, AsTheReadmeDescribes) {
    const SETTINGS_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    scratch.write("design.json", zb_design());
    scratch.write("settings.vsf", c.settings);
    const HOST_OUTPUT output = run_host(ZB_WITH_SETTINGS, scratch.dir());
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(output.exit_code, 0) << output.out;
    const std::string count =
        "Info: settings: " + std::to_string(c.assignments) + " assignment" + (c.assignments == 1 ? "" : "s");
    EXPECT_TRUE(has_line(output.out, count)) << count << "\n" << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostSettingsAccepted,
    ::testing::Values(SETTINGS_CASE{"NegativeInteger",
                                    "set_instance_assignment -name XCVR_FPLL_OUTPUT_CLOCK -5 -to tx_pll\n", 1},
                      SETTINGS_CASE{"CommentAfterACommand",
                                    "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0   # the first channel\n"
                                    "set_global_assignment -name OSC_OPTION INTERNAL ;# Tcl's own way\n",
                                    2},
                      SETTINGS_CASE{"CommentLineEndingInABackslash",
                                    "# the pins \\\nset_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n", 1},
                      SETTINGS_CASE{"HashInsideQuotesAndBracesIsText",
                                    "set_instance_assignment -name HSSI_PARAMETER \"a #1\" -to tx_pll\n"
                                    "set_instance_assignment -name XCVR_RECONFIG_GROUP {#grp} -to ksmm\n",
                                    2},
                      SETTINGS_CASE{"ContinuedLine",
                                    "set_instance_assignment -name IO_STANDARD \"HIGH SPEED DIFFERENTIAL I/O\" \\\n"
                                    "    -to refclk_pad\n",
                                    1},
                      SETTINGS_CASE{"CommentsOnly", "# nothing\n\n   # indented\n", 0},
                      SETTINGS_CASE{"TrueAndFalseForOnAndOff",
                                    "set_instance_assignment -name XCVR_USE_SKEW_BALANCED TRUE -to tx_pad0\n"
                                    "set_instance_assignment -name XCVR_USE_HQ_REFCLK false -to refclk_pad\n",
                                    2}),
    CASE_NAME());

// A later block assignment of an atom frees its earlier block for another atom, and the host fixes
// each cell on its block before the placer runs.
TEST(HostSettingsAccepted, ALaterBlockAssignmentFreesTheEarlierBlock) {
    HOST_SCRATCH scratch;
    scratch.write("design.json", R"({"atoms": [
  {"name": "pll0", "type": "HSSI_LC_PLL"},
  {"name": "cgb0", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll0.PLL_CLOCK"}},
  {"name": "cgb1", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll0.PLL_CLOCK"}}
]})");
    scratch.write("settings.vsf",
                  "set_location_assignment E3495_330 -to cgb0\nset_location_assignment E3495_661 -to cgb0\n"
                  "set_location_assignment E3495_330 -to cgb1\n");
    std::vector<std::string> args = ZB_WITH_SETTINGS;
    args.insert(args.end(), {"--family", "ZB", "--strips", "2", "--channels", "6"});
    const HOST_OUTPUT output = run_host(args, scratch.dir());
    EXPECT_EQ(output.err, "");
    EXPECT_TRUE(has_line(output.out, "Info: cell cgb0 (HSSI_PMA_CGB_MASTER) placed at E3495_661 (assigned)"))
        << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: cell cgb1 (HSSI_PMA_CGB_MASTER) placed at E3495_330 (assigned)"))
        << output.out;
}

// --- ini switches, debug text, the database directory ---------------------------------------------

struct INI_CASE {
    const char* label;
    const char* ini_file;  // written as gxlink.ini unless null
    std::vector<std::string> args;
    std::vector<std::string> lines;
};

void PrintTo(const INI_CASE& c, std::ostream* out) { *out << c.label; }

class HostIni : public ::testing::TestWithParam<INI_CASE> {};

TEST_P(HostIni, ShowsEverySwitchInEffectAndWarnsOfTheUnknown) {
    const INI_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    if (c.ini_file != nullptr) scratch.write("gxlink.ini", c.ini_file);
    std::vector<std::string> args = {"--example", "zb"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Without GXLINK_INI the file of the working directory is read.
    const HOST_OUTPUT output = run_host(args, scratch.dir(), {{"GXLINK_INI", ""}});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    // Only the lines the case names are warned of: comments, sections and blank lines say nothing.
    const auto warnings = [](const auto& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("Warning: ini ", 0) == 0; });
    };
    std::vector<std::string> out_lines;
    std::istringstream in(output.out);
    for (std::string line; std::getline(in, line);) out_lines.push_back(line);
    EXPECT_EQ(warnings(out_lines), warnings(c.lines)) << output.out;
    // Nor is a switch listed as in effect that the log then warns of as having none.
    const auto listed = [](const auto& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("Info: ini switch ", 0) == 0; });
    };
    EXPECT_EQ(listed(out_lines), listed(c.lines)) << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostIni,
    ::testing::Values(
        INI_CASE{"FromTheFile",
                 "# switches\nhssi_disable_atom_solver = on\n\nhssi_skip_cxl_placement_check=off\n",
                 {},
                 {"Info: ini switch hssi_disable_atom_solver=on (gxlink.ini, line 2)",
                  "Info: ini switch hssi_skip_cxl_placement_check=off (gxlink.ini, line 4)"}},
        INI_CASE{"CommandLineWins",
                 "hssi_disable_atom_solver=on\n",
                 {"--ini", "hssi_disable_atom_solver=off"},
                 {"Info: ini switch hssi_disable_atom_solver=off (--ini)"}},
        INI_CASE{"UnknownNameAndSlips",
                 "hssi_debug_mesage=on\nnot a switch\nhssi_disable_atom_solver=onn\n\v\f=on\n",
                 {},
                 {"Info: ini switch hssi_disable_atom_solver=off (gxlink.ini, line 3)",
                  "Warning: ini gxlink.ini, line 2: not name=value; ignored",
                  "Warning: ini gxlink.ini, line 4: not name=value; ignored",
                  "Warning: ini gxlink.ini, line 3: switch hssi_disable_atom_solver: value \"onn\" is read as off",
                  "Warning: ini gxlink.ini, line 1: \"hssi_debug_mesage\" is not a switch of the plug-in; it has "
                  "no effect"}},
        INI_CASE{"OnValuesAndLinesThatSayNothing",
                 "; a comment\n[switches]\nhssi_disable_atom_solver=on\nhssi_skip_cxl_placement_check=true\n"
                 "hssi_enable_connectivity_check_zc=1\nhssi_check_ze_soc_mpfe_connection=yes\n",
                 {},
                 {"Info: ini switch hssi_disable_atom_solver=on (gxlink.ini, line 3)",
                  "Info: ini switch hssi_skip_cxl_placement_check=on (gxlink.ini, line 4)",
                  "Info: ini switch hssi_enable_connectivity_check_zc=on (gxlink.ini, line 5)",
                  "Info: ini switch hssi_check_ze_soc_mpfe_connection=on (gxlink.ini, line 6)"}},
        // A switch the plug-in reads through its layer's cached reading is one of its switches.
        INI_CASE{"ASwitchReadOnce",
                 nullptr,
                 {"--ini", "hssi_disable_oport_rotation=on"},
                 {"Info: ini switch hssi_disable_oport_rotation=on (--ini)"}},
        INI_CASE{
            "NoFile", nullptr, {"--ini", "zide_dc_force_reva=on"}, {"Info: ini switch zide_dc_force_reva=on (--ini)"}},
        INI_CASE{
            "RepeatedOnTheCommandLine",
            nullptr,
            {"--ini", "zide_dc_force_reva=on", "--ini", "hssi_disable_atom_solver=yes"},
            {"Info: ini switch zide_dc_force_reva=on (--ini)", "Info: ini switch hssi_disable_atom_solver=on (--ini)"}},
        // An editor's byte-order mark is no part of the first name.
        INI_CASE{"ByteOrderMark",
                 "\xEF\xBB\xBFhssi_disable_atom_solver=on\n",
                 {},
                 {"Info: ini switch hssi_disable_atom_solver=on (gxlink.ini, line 1)"}}),
    CASE_NAME());

// Every text file the host reads may start with a UTF-8 byte-order mark: the example run with one at the
// start of each of its files is the example run.
TEST(HostInputFiles, AByteOrderMarkAtTheStartIsSkipped) {
    HOST_SCRATCH scratch;
    const std::string mark = "\xEF\xBB\xBF";
    std::filesystem::create_directories(scratch.dir() / "examples/zb");
    for (const char* file : {"device.options", "design.json", "settings.vsf"}) {
        scratch.write(std::string("examples/zb/") + file, mark + read_text(host_source_dir() / "examples/zb" / file));
    }
    scratch.write("marked.ini", mark + "hssi_disable_atom_solver=on\n");
    const std::vector<std::string> args = {"--example", "zb", "--examples-dir", "examples"};
    const HOST_OUTPUT marked = run_host(args, scratch.dir(), {{"GXLINK_INI", "marked.ini"}});
    EXPECT_EQ(marked.exit_code, 0) << marked.out << marked.err;
    EXPECT_TRUE(has_line(marked.out, "Info: ini switch hssi_disable_atom_solver=on (marked.ini, line 1)"))
        << marked.out;
    EXPECT_EQ(marked.out.find("Warning"), std::string::npos) << marked.out;
    const HOST_OUTPUT plain = run_host({"--example", "zb", "--ini", "hssi_disable_atom_solver=on"}, scratch.dir());
    EXPECT_EQ(marked.out.substr(marked.out.find("Info: phase")), plain.out.substr(plain.out.find("Info: phase")));
}

TEST(HostDebugLevel, GxlinkDebugLevelShowsThePluginsTraces) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT quiet = run_host({"--example", "zc"}, scratch.dir(), {{"GXLINK_DEBUG_LEVEL", ""}});
    const HOST_OUTPUT traced = run_host({"--example", "zc"}, scratch.dir(), {{"GXLINK_DEBUG_LEVEL", "2"}});
    EXPECT_EQ(quiet.out.find("Debug ("), std::string::npos) << quiet.out;
    EXPECT_NE(traced.out.find("\nDebug (HSSI): "), std::string::npos) << traced.out;
    EXPECT_TRUE(has_line(traced.out, "Info: debug level 2 (GXLINK_DEBUG_LEVEL)")) << traced.out;
}

// The traces debug level 2 shows, those a debug switch adds to them, and none of those without the
// switch. The reset sequencer's switch is read when the plug-in is loaded: from the ini file too, which
// the host reads before it loads the plug-in.
struct DEBUG_TEXT_CASE {
    const char* label;
    std::vector<std::string> args;
    const char* ini_file;                // written as gxlink.ini in the working folder unless null
    std::vector<std::string> shown;      // texts of Debug lines the log must hold
    std::vector<std::string> not_shown;  // and must not
};

void PrintTo(const DEBUG_TEXT_CASE& c, std::ostream* out) { *out << c.label; }

class HostDebugText : public ::testing::TestWithParam<DEBUG_TEXT_CASE> {};

// An argument that stands for the clone's corpus folder, which the cases cannot name when they are listed.
const char* const CORPUS_DIR = "<corpus>";

TEST_P(HostDebugText, ShowsTheTracesTheSwitchesAskFor) {
    const DEBUG_TEXT_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::map<std::string, std::string> env = {{"GXLINK_DEBUG_LEVEL", "2"}};
    if (c.ini_file != nullptr) {
        scratch.write("gxlink.ini", c.ini_file);
        env["GXLINK_INI"] = "";
    }
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg == CORPUS_DIR) arg = (host_source_dir() / "corpus").string();
    const HOST_OUTPUT output = run_host(args, scratch.dir(), env);
    EXPECT_EQ(output.err, "");
    for (const std::string& text : c.shown)
        EXPECT_NE(output.out.find("\nDebug (HSSI): " + text), std::string::npos) << text << "\n" << output.out;
    for (const std::string& text : c.not_shown) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

const char* const POWER_NET = "Debug (HSSI): Power Region ";
const char* const SEQUENCER_GROUPING =
    "    Pushed ze_kora_s (quad1) to reset sequencer (), which contains 2 ze_kora_s now";

INSTANTIATE_TEST_SUITE_P(
    Table, HostDebugText,
    ::testing::Values(DEBUG_TEXT_CASE{"ThePowerStep",
                                      {"--example", "zb"},
                                      nullptr,
                                      {"Update atoms for 1800\n", "Update atoms for 1800 5 \n"},
                                      {POWER_NET}},
                      DEBUG_TEXT_CASE{"ThePowerNetReport",
                                      {"--example", "zb", "--ini", "hssi_debug_msg=on"},
                                      nullptr,
                                      {"Power Region VCCR_GXB_L Power Supply VCCR_GXB Voltage 1030\n",
                                       "Pins: VCCR_GXB_L_0\n", "Fanout: y4430c_L0\n"},
                                      {}},
                      DEBUG_TEXT_CASE{
                          "TheRefPinTraceOfAnLcPllBehindItsMultiplexer",
                          {"--examples-dir", CORPUS_DIR, "--example", "zb_reconfig_plls", "--ini", "hssi_debug_msg=on"},
                          nullptr,
                          {"Ref Pin: PIN_refclk_inp_0;PIN_refclk_inp_0_1;"},
                          {}},
                      DEBUG_TEXT_CASE{"TheResetSequencerGrouping",
                                      {"--example", "ze_reset_sequencer", "--ini", "hssi_debug_reset_sequencer_msg=on"},
                                      nullptr,
                                      {SEQUENCER_GROUPING, "    Added XCVR_SHORELINE_1 resource to E3830_336\n",
                                       "    Assigned shoreline: 60 to sequencer: \n"},
                                      {}},
                      DEBUG_TEXT_CASE{"TheResetSequencerGroupingFromTheIniFile",
                                      {"--example", "ze_reset_sequencer"},
                                      "hssi_debug_reset_sequencer_msg=on\n",
                                      {SEQUENCER_GROUPING},
                                      {}},
                      DEBUG_TEXT_CASE{"NoResetSequencerGroupingWithoutTheSwitch",
                                      {"--example", "ze_reset_sequencer"},
                                      nullptr,
                                      {},
                                      {SEQUENCER_GROUPING}}),
    CASE_NAME());

// The dumps go to GXLINK_DB_DIR, or to db in the working folder, which the writer creates.
TEST(HostDatabaseDirectory, EveryFileWrittenIsNamedWithItsPath) {
    HOST_SCRATCH scratch;
    for (const std::string& variable : {(scratch.dir() / "dumps").string(), std::string()}) {
        const std::filesystem::path db = variable.empty() ? scratch.dir() / "db" : std::filesystem::path(variable);
        const HOST_OUTPUT output =
            run_host({"--example", "zc", "--ini", "hssi_debug_msg=on"}, scratch.dir(), {{"GXLINK_DB_DIR", variable}});
        EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
        int named = 0;
        for (const auto& entry : std::filesystem::directory_iterator(db)) {
            const std::string line = "Info: file written to the database directory: " + entry.path().string();
            EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
            ++named;
        }
        EXPECT_GE(named, 3) << db;
    }
}

// The atom dumps of a work-around's switch go to the project directory (GXLINK_PROJECT_DIR, or the working
// folder), not to the database directory, and are named with their path all the same.
TEST(HostProjectDirectory, EveryDumpWrittenIsNamedWithItsPath) {
    HOST_SCRATCH scratch;
    for (const std::string& variable : {(scratch.dir() / "project").string(), std::string()}) {
        const std::filesystem::path project = variable.empty() ? scratch.dir() : std::filesystem::path(variable);
        std::filesystem::create_directories(project);
        const HOST_OUTPUT output =
            run_host({"--example", "zb_unused_channel", "--ini", "hssi_unused_rx_clock_workaround_atom_dump=on"},
                     scratch.dir(), {{"GXLINK_PROJECT_DIR", variable}});
        EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
        int named = 0;
        for (const auto& entry : std::filesystem::directory_iterator(project)) {
            if (entry.path().extension() != ".atom_dump" && entry.path().extension() != ".atom_dump_after_branel")
                continue;
            const std::string line = "Info: file written to the project directory: " + entry.path().string();
            EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
            ++named;
        }
        // The CDR PLLs and multiplexers before and after their solve, the TX buffers after theirs.
        EXPECT_EQ(named, 3) << project;
    }
}

// --- dynamic-reconfiguration settings files -------------------------------------------------------

// The settings file names the project's settings files (paths from the folder the fitter runs in); a
// channel whose IP names a file elsewhere takes the one assigned file of that name, and one whose file
// is nowhere fails the run.
TEST(HostReconfigSettingsFiles, AssignedFilesReplaceTheIpsPathsAndAMissingOneFails) {
    HOST_SCRATCH scratch;
    std::string design = zb_design();
    for (const auto& [atom, file] : {std::pair<std::string, std::string>{"pld_rx0", "/ip/gen/ch0.json"},
                                     std::pair<std::string, std::string>{"pld_rx1", "/ip/gen/ch1.json"}}) {
        const std::string entry = "{\"name\": \"" + atom + "\", ";
        const size_t at = design.find(entry);
        ASSERT_NE(at, std::string::npos) << atom;
        design.insert(at + entry.size(), "\"parameters\": {\"reconfig_settings_file\": \"" + file + "\"}, ");
    }
    scratch.write("design.json", design);
    std::filesystem::create_directories(scratch.dir() / "profiles");
    std::filesystem::create_directories(scratch.dir() / "old");
    scratch.write("profiles/ch0.json", R"({"configurations": []})");
    scratch.write("profiles/ch1.json", R"({"configurations": []})");
    scratch.write("old/ch1.json", R"({"configurations": []})");
    const std::string assignments = "set_global_assignment -name RECONFIG_SETTINGS_FILE profiles/ch0.json\n"
                                    "set_global_assignment -name RECONFIG_SETTINGS_FILE profiles/ch1.json\n"
                                    "set_global_assignment -name RECONFIG_SETTINGS_FILE old/ch1.json\n";

    scratch.write("settings.vsf", assignments);
    const HOST_OUTPUT output = run_host(ZB_WITH_SETTINGS, scratch.dir());
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    for (const std::string& line :
         {std::string("Info: settings: 3 assignments"),
          std::string("Info (19302): Using dynamic reconfiguration settings file \"profiles/ch0.json\"."),
          std::string("Error (19292): Could not find dynamic reconfiguration settings file \"/ip/gen/ch1.json\" for "
                      "block \"pld_rx1\"."),
          std::string("Result: FAILED")})
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;

    // With one file of each name both channels find theirs.
    scratch.write("settings.vsf", assignments.substr(0, assignments.rfind("set_global")));
    const HOST_OUTPUT found = run_host(ZB_WITH_SETTINGS, scratch.dir());
    EXPECT_EQ(found.exit_code, 0) << found.out << found.err;
    EXPECT_TRUE(has_line(found.out, "Info (19302): Using dynamic reconfiguration settings file \"profiles/ch1.json\"."))
        << found.out;
}

// --- the fitter's atom legality check ---------------------------------------------------------------

// The memory front end of a ZE design whose interfaces have what they need: the SDRAM interface's read
// data drives core logic, the processor interface's clock is unused.
const char* const CONNECTED_MPFE_DESIGN = R"({"atoms": [
  {"name": "hps_clk", "type": "CORE_LAB"},
  {"name": "mpfe", "type": "SOC_MPFE", "basic_type": 320, "connections": {"DB_IPORT_F2SDRAM_CLK": "hps_clk.CORE_OUT"}},
  {"name": "hps_rdata", "type": "CORE_LAB", "connections": {"CORE_IN": "mpfe.DB_OPORT_F2SDRAM_RDATA"}}
]})";

struct LEGALITY_CASE {
    const char* label;
    const char* design;  // null: the ze_soc_mpfe example
    std::vector<std::string> args;
    std::string legality_line;  // the check's line of the summary
};

void PrintTo(const LEGALITY_CASE& c, std::ostream* out) { *out << c.label; }

class HostAtomLegality : public ::testing::TestWithParam<LEGALITY_CASE> {};

// The check runs before the module's phases and, finding nothing to report, lets them run.
TEST_P(HostAtomLegality, ALegalDesignShowsNoMessageAndRunsTheModule) {
    const LEGALITY_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = {"--example", "ze_soc_mpfe"};
    if (c.design != nullptr) {
        scratch.write("design.json", c.design);
        args = {"--family", "ZE", "--strips", "1", "--channels", "4", "--design", "design.json"};
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HOST_OUTPUT output = run_host(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(output.out.find("not connected"), std::string::npos) << output.out;
    EXPECT_EQ(output.out.find("must have fan-out"), std::string::npos) << output.out;
    EXPECT_TRUE(has_line(output.out, c.legality_line)) << output.out;
    const size_t check = output.out.find("Info: phase atom_legality_check\n");
    ASSERT_NE(check, std::string::npos) << output.out;
    EXPECT_GT(output.out.find("Info: phase create_device\n"), check) << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostAtomLegality,
    ::testing::Values(LEGALITY_CASE{"ConnectedInterface",
                                    CONNECTED_MPFE_DESIGN,
                                    {},
                                    "  atom_legality_check                      ok: 3 atoms, all legal"},
                      LEGALITY_CASE{"SwitchOff",
                                    nullptr,
                                    {"--ini", "hssi_check_ze_soc_mpfe_connection=off"},
                                    "  atom_legality_check                      ok: 28 atoms, all legal"}),
    CASE_NAME());

}  // namespace

}  // namespace host_run_test
