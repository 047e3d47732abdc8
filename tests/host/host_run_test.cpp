// What a run tells the user: pin assignments honoured by the placer and pads reported by their pin,
// the settings the reader accepts, the ini switches in effect, debug text, files written to the
// database directory, and a summary that counts what the log shows.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::vector<std::string> ZB_WITH_SETTINGS = {"--design", "design.json", "--settings", "settings.vsf"};

bool has_line(const std::string& out, const std::string& line) {
    return out.find("\n" + line + "\n") != std::string::npos || out.rfind(line + "\n", 0) == 0;
}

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
        PIN_CASE{"NoAssignmentThePlacersChoice",
                 "",
                 {"Info: cell rx_buf0 (HSSI_PMA_RX_BUF) placed at E3374_73 (pin rx_serial_ch0)",
                  "Info: pad rx_pad0 on pin rx_serial_ch0 (the placer's choice for cell rx_buf0)",
                  "Info: pad rx_pad1 on pin rx_serial_ch1 (the placer's choice for cell rx_buf1)"}},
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
    [](const ::testing::TestParamInfo<PIN_CASE>& info) { return std::string(info.param.label); });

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
    [](const ::testing::TestParamInfo<SUMMARY_CASE>& info) { return std::string(info.param.label); });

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
    EXPECT_TRUE(has_line(output.out, "Cells placed: 40 of 40 (6 of them the module's own, of no design atom; 15 the "
                                     "I/O module's, of the transceiver pins)"))
        << output.out;
    EXPECT_TRUE(has_line(output.out,
                         "Info: cell HSSI_PLD_INTERFACE (HSSI_PLD_INTERFACE) placed at HSSI_PLD_INTERFACE: no atom of "
                         "the design but the module's core-interface cell, where every link between a transceiver "
                         "port and the core fabric ends"));
}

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
                      SETTINGS_CASE{"CommentsOnly", "# nothing\n\n   # indented\n", 0}),
    [](const ::testing::TestParamInfo<SETTINGS_CASE>& info) { return std::string(info.param.label); });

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
                 "hssi_debug_mesage=on\nnot a switch\nhssi_disable_atom_solver=onn\n",
                 {},
                 {"Warning: ini gxlink.ini, line 2: not name=value; ignored",
                  "Warning: ini gxlink.ini, line 3: switch hssi_disable_atom_solver: value \"onn\" is read as off",
                  "Warning: ini gxlink.ini, line 1: \"hssi_debug_mesage\" is not a switch of the plug-in; it has "
                  "no effect"}},
        INI_CASE{
            "NoFile", nullptr, {"--ini", "zide_dc_force_reva=on"}, {"Info: ini switch zide_dc_force_reva=on (--ini)"}}),
    [](const ::testing::TestParamInfo<INI_CASE>& info) { return std::string(info.param.label); });

TEST(HostDebugLevel, GxlinkDebugLevelShowsThePluginsTraces) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT quiet = run_host({"--example", "zc"}, scratch.dir(), {{"GXLINK_DEBUG_LEVEL", ""}});
    const HOST_OUTPUT traced = run_host({"--example", "zc"}, scratch.dir(), {{"GXLINK_DEBUG_LEVEL", "2"}});
    EXPECT_EQ(quiet.out.find("Debug ("), std::string::npos) << quiet.out;
    EXPECT_NE(traced.out.find("\nDebug (HSSI): "), std::string::npos) << traced.out;
    EXPECT_TRUE(has_line(traced.out, "Info: debug level 2 (GXLINK_DEBUG_LEVEL)")) << traced.out;
}

TEST(HostDatabaseDirectory, EveryFileWrittenIsNamedWithItsPath) {
    HOST_SCRATCH scratch;
    const std::filesystem::path db = scratch.dir() / "dumps";
    const HOST_OUTPUT output =
        run_host({"--example", "zc", "--ini", "hssi_debug_msg=on"}, scratch.dir(), {{"GXLINK_DB_DIR", db.string()}});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    int named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(db)) {
        const std::string line = "Info: file written to the database directory: " + entry.path().string();
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
        ++named;
    }
    EXPECT_GE(named, 3);
}

}  // namespace
