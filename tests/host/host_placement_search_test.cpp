// The placement of a design that fits does not depend on how the user wrote it down: the atoms of the
// design file in any order, the example's pins moved as a whole to another channel or strip, or a larger
// part. What cannot fit fails with a rule of the plug-in, or with the placer's one error that says which
// cell it could not place and why.
#include "tests/host/host_designs.h"
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace host_placement_search_test {

namespace {

// The log's error lines (a posted message's sub-messages are not).
std::vector<std::string> errors_of(const std::string& out) {
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(out))
        if (line.rfind("Error", 0) == 0) errors.push_back(line);
    return errors;
}

// --- the order of the atoms -----------------------------------------------------------------------

class HostAtomOrder : public ::testing::TestWithParam<const char*> {};

// The atoms reversed, and shuffled with two seeds: the whole log is the example's, every cell at the same
// location, every message in the same words and order.
TEST_P(HostAtomOrder, GivesTheLogOfTheExample) {
    const std::string example = GetParam();
    const std::string reviewed = read_text(host_source_dir() / "tests/host/expected" / (example + ".log"));
    for (int seed : {0, 1, 2}) {
        SCOPED_TRACE(seed == 0 ? "reversed" : "shuffled with seed " + std::to_string(seed));
        nlohmann::ordered_json design =
            nlohmann::ordered_json::parse(read_text(host_source_dir() / "examples" / example / "design.json"));
        nlohmann::ordered_json& atoms = design["atoms"];
        if (seed == 0) {
            std::reverse(atoms.begin(), atoms.end());
        } else {
            std::mt19937 random(static_cast<unsigned>(seed));
            std::shuffle(atoms.begin(), atoms.end(), random);
        }
        HOST_SCRATCH scratch;
        const HOST_OUTPUT output = run_host_in_child(
            {"--example", example, "--design", scratch.write("design.json", design.dump(1))}, scratch.dir());
        EXPECT_EQ(output.out, reviewed) << output.err;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryExample, HostAtomOrder,
                         ::testing::Values("zb", "zb_bank_plls", "zb_floorplan", "zb_floorplan_region", "zb_gt_triplet",
                                           "zb_illegal_connection", "zb_reconfig_group", "zb_refclk_reset_pin",
                                           "zb_tx_deskew", "zb_unused_channel", "zc", "ze", "ze_reset_sequencer",
                                           "ze_soc_mpfe"),
                         CASE_NAME());

// --- the example's pins moved as a whole ----------------------------------------------------------

// The part a run uses, and which positions of the pin group it tries there: every channel of every
// strip, a sample of those, the last channels only, the group's own channels on every strip, or on the
// first, a middle and the last strip.
enum class POSITIONS { EVERY, SAMPLE, LAST, EACH_STRIP, SOME_STRIPS };

struct PIN_GROUP_CASE {
    const char* example;
    int strips;  // 0: the example's own part
    int channels;
    POSITIONS positions;
};

void PrintTo(const PIN_GROUP_CASE& c, std::ostream* out) {
    *out << c.example << " on ";
    if (c.strips == 0) {
        *out << "its own part";
    } else if (c.channels == 0) {
        *out << c.strips << " strips";
    } else {
        *out << c.strips << "x" << c.channels;
    }
    if (c.positions == POSITIONS::SAMPLE) *out << ", sampled";
    if (c.positions == POSITIONS::LAST) *out << ", on its last channels";
    if (c.positions == POSITIONS::EACH_STRIP) *out << ", on each strip";
    if (c.positions == POSITIONS::SOME_STRIPS) *out << ", on some strips";
}

struct PIN_ASSIGNMENT {
    size_t line;
    std::string prefix;  // "set_location_assignment PIN_rx_serial_ch"
    bool channel;        // a channel's pin, else a strip's
    int number;
    std::string rest;  // " -to rx_pad0"
};

const std::regex PIN_LINE(
    R"(^(\s*set_location_assignment\s+PIN_(rx_serial_ch|tx_serial_ch|refclk_inp_|perst_n_|gpio_))(\d+)(\s.*)$)");

// The example's options ("--family ZB --strips 1 --channels 6 ...") as words.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

int option_value(const std::vector<std::string>& words, const std::string& name) {
    const auto it = std::find(words.begin(), words.end(), name);
    return it != words.end() && it + 1 != words.end() ? std::stoi(*(it + 1)) : 0;
}

// What is wrong with a run of an example moved elsewhere ("" when nothing): an example that passes on its
// own part passes wherever its pins go; one that fails there passes where its rule no longer holds (three
// ATX PLLs over two banks) or fails with a message of the plug-in's catalogue, or with the placer's one
// error about a cell whose locations the module's own answers (its refusals, the requirements it set,
// said in the rule's words where the user knows the rule) ruled out.
std::string verdict(const HOST_OUTPUT& output, bool passes) {
    // A spare pad that powers its bank down moves with the pins: on a part of more quads a shoreline it may
    // stand in a bank that the part's table lets the shoreline power down only with the banks after it.
    const std::vector<std::string> errors = errors_of(output.out);
    if (passes && output.exit_code == 1 && errors.size() == 1 && errors[0].rfind("Error (24426): ", 0) == 0) return "";
    if (passes || output.exit_code == 0)
        return output.exit_code == 0 ? "" : "exit code " + std::to_string(output.exit_code);
    if (output.exit_code != 1) return "exit code " + std::to_string(output.exit_code) + ": " + output.err;
    int placer_errors = 0;
    for (const std::string& line : errors_of(output.out)) {
        if (line.rfind("Error (", 0) == 0) return "";
        const bool answered =
            line.find("the module refused it") != std::string::npos ||
            line.find("does not offer its requirement") != std::string::npos ||
            line.find("a channel's receiver and transmitter are both GT or both GX") != std::string::npos ||
            line.find("a GT channel needs a GT-capable pin") != std::string::npos;
        if (line.rfind("Error: no legal location for cell ", 0) != 0 || !answered) return line;
        ++placer_errors;
    }
    if (placer_errors > 1) return "more than one placement error";
    return placer_errors == 0 ? "no error says why it failed" : "";
}

class HostPinGroups : public ::testing::TestWithParam<PIN_GROUP_CASE> {};

TEST_P(HostPinGroups, PassWhereverTheExamplePassesOrNameTheRule) {
    const PIN_GROUP_CASE& c = GetParam();
    const std::string example = c.example;
    const std::vector<std::string> options =
        words_of(read_text(host_source_dir() / "examples" / example / "device.options"));
    const int own_channels = option_value(options, "--channels");
    const int strips = c.strips != 0 ? c.strips : option_value(options, "--strips");
    const int channels = c.channels != 0 ? c.channels : own_channels;
    const std::vector<std::string> settings =
        lines_of(read_text(host_source_dir() / "examples" / example / "settings.vsf"));
    std::vector<PIN_ASSIGNMENT> group;
    for (size_t i = 0; i < settings.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(settings[i], match, PIN_LINE)) continue;
        const bool channel = match[2].str().back() == 'h';
        group.push_back({i, match[1].str(), channel, std::stoi(match[3].str()), match[4].str()});
    }
    // The group's channels within their strip, which the move keeps apart as they are.
    int first = channels;
    int last = -1;
    for (const PIN_ASSIGNMENT& pin : group) {
        if (!pin.channel) continue;
        first = std::min(first, pin.number % own_channels);
        last = std::max(last, pin.number % own_channels);
    }
    if (last < 0) first = last = 0;
    std::vector<std::pair<int, int>> positions;  // strip, channel of the group's first channel
    for (int strip = 0; strip < strips; ++strip)
        for (int offset = 0; offset + (last - first) < channels; ++offset) positions.emplace_back(strip, offset);
    if (group.empty()) positions = {{0, 0}};  // nothing to move: the example as it is
    if (c.positions == POSITIONS::SAMPLE && positions.size() > 3)
        positions = {positions.front(), positions[positions.size() / 2 + 1], positions.back()};
    if (c.positions == POSITIONS::LAST) positions = {positions.back()};
    if (!group.empty() && (c.positions == POSITIONS::EACH_STRIP || c.positions == POSITIONS::SOME_STRIPS)) {
        positions.clear();
        for (int strip = 0; strip < strips; ++strip)
            if (c.positions == POSITIONS::EACH_STRIP || strip == 0 || strip == strips / 2 || strip == strips - 1)
                positions.emplace_back(strip, first);
    }
    const std::string reviewed = read_text(host_source_dir() / "tests/host/expected" / (example + ".log"));
    const bool passes = reviewed.find("\nResult: PASSED\n") != std::string::npos;

    std::vector<std::string> args = {"--example", example};
    if (c.strips != 0)
        args.insert(args.end(), {"--strips", std::to_string(strips), "--channels", std::to_string(channels)});
    for (const auto& [strip, offset] : positions) {
        std::string moved;
        std::vector<std::string> lines = settings;
        for (const PIN_ASSIGNMENT& pin : group) {
            const int number = pin.channel ? strip * channels + pin.number % own_channels - first + offset : strip;
            lines[pin.line] = pin.prefix + std::to_string(number) + pin.rest;
        }
        for (const std::string& line : lines) moved += line + "\n";
        SCOPED_TRACE("the group's first channel on channel " + std::to_string(offset) + " of strip " +
                     std::to_string(strip) + ":\n" + moved);
        HOST_SCRATCH scratch;
        std::vector<std::string> run_args = args;
        run_args.insert(run_args.end(), {"--settings", scratch.write("settings.vsf", moved)});
        const HOST_OUTPUT output = run_host_in_child(run_args, scratch.dir());
        EXPECT_EQ(verdict(output, passes), "") << output.out;
    }
}

// Every position on the example's own part; on larger parts of the documented range (up to 32 strips, of
// 126 channels on ZB and ZC parts, 128 on ZE parts) a sample.
INSTANTIATE_TEST_SUITE_P(OwnPart, HostPinGroups,
                         ::testing::Values(PIN_GROUP_CASE{"zb", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_bank_plls", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_gt_triplet", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_illegal_connection", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_reconfig_group", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_refclk_reset_pin", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_tx_deskew", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zb_unused_channel", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"zc", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"ze", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"ze_reset_sequencer", 0, 0, POSITIONS::EVERY},
                                           PIN_GROUP_CASE{"ze_soc_mpfe", 0, 0, POSITIONS::EVERY}),
                         CASE_NAME());
INSTANTIATE_TEST_SUITE_P(
    LargerParts, HostPinGroups,
    ::testing::Values(PIN_GROUP_CASE{"zb", 2, 6, POSITIONS::SAMPLE}, PIN_GROUP_CASE{"zb", 2, 12, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zb_reconfig_group", 2, 12, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zb_tx_deskew", 2, 12, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zb_unused_channel", 2, 12, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zb_bank_plls", 2, 12, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zc", 4, 24, POSITIONS::SAMPLE}, PIN_GROUP_CASE{"ze", 2, 4, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"ze_reset_sequencer", 4, 24, POSITIONS::SAMPLE},
                      PIN_GROUP_CASE{"zb", 1, 117, POSITIONS::SAMPLE}, PIN_GROUP_CASE{"ze", 32, 128, POSITIONS::LAST},
                      // No pin: the floorplan lays the channels out.
                      PIN_GROUP_CASE{"zb_floorplan", 3, 6, POSITIONS::EVERY},
                      PIN_GROUP_CASE{"zb_floorplan", 2, 12, POSITIONS::EVERY}),
    CASE_NAME());

// Parts of several strips a side: the group on each strip of 3 and 4 strips, and on some of 8.
std::vector<PIN_GROUP_CASE> on_several_strips() {
    std::vector<PIN_GROUP_CASE> cases;
    for (const char* example : {"zb", "zb_bank_plls", "zb_floorplan", "zb_floorplan_region", "zb_gt_triplet",
                                "zb_illegal_connection", "zb_reconfig_group", "zb_refclk_reset_pin", "zb_tx_deskew",
                                "zb_unused_channel", "zc", "ze", "ze_reset_sequencer", "ze_soc_mpfe"}) {
        cases.push_back({example, 3, 0, POSITIONS::EACH_STRIP});
        cases.push_back({example, 4, 0, POSITIONS::EACH_STRIP});
        cases.push_back({example, 8, 0, POSITIONS::SOME_STRIPS});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SeveralStrips, HostPinGroups, ::testing::ValuesIn(on_several_strips()), CASE_NAME());

// --- the cases of the report, one by one --------------------------------------------------------

struct SETTINGS_CASE {
    const char* name;
    const char* example;
    const char* more_settings;  // after the example's own
    std::vector<std::string> args;
    // What the one error of a run that cannot fit says, piece by piece; none: the run passes.
    std::vector<std::string> error;
};

void PrintTo(const SETTINGS_CASE& c, std::ostream* out) { *out << c.name; }

class HostPlacementCases : public ::testing::TestWithParam<SETTINGS_CASE> {};

TEST_P(HostPlacementCases, PassOrSayWhyInOneError) {
    HOST_SCRATCH scratch;
    const std::string example = GetParam().example;
    const std::string settings = read_text(host_source_dir() / "examples" / example / "settings.vsf");
    std::vector<std::string> args = {"--example", example, "--settings",
                                     scratch.write("settings.vsf", settings + GetParam().more_settings)};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    if (GetParam().error.empty()) {
        EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
        return;
    }
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    const std::vector<std::string> errors = errors_of(output.out);
    ASSERT_EQ(errors.size(), 1u) << output.out;
    for (const std::string& piece : GetParam().error) EXPECT_NE(errors.front().find(piece), std::string::npos) << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Fit, HostPlacementCases,
    ::testing::Values(
        // The fPLL, which no pin ties, goes where the master CGB's strip reaches it.
        SETTINGS_CASE{"ZbPinsOnTheSecondStrip",
                      "zb",
                      "set_location_assignment PIN_rx_serial_ch7 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch7 -to tx_pad0\n",
                      {"--strips", "2"},
                      {}},
        SETTINGS_CASE{"ZbPinsOnTheSecondBank",
                      "zb",
                      "set_location_assignment PIN_rx_serial_ch6 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch6 -to tx_pad0\n",
                      {"--channels", "12"},
                      {}},
        SETTINGS_CASE{"ZbPinsOnTheLastChannelsOfALongStrip",
                      "zb",
                      "set_location_assignment PIN_rx_serial_ch114 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch114 -to tx_pad0\n",
                      {"--channels", "117"},
                      {}},
        // The examples README's part of more tiles than regions, with the channels on the pins it names.
        SETTINGS_CASE{"ZbChannelsOnTheLastTileOf8x117",
                      "zb",
                      "set_location_assignment PIN_rx_serial_ch934 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch934 -to tx_pad0\n"
                      "set_location_assignment PIN_rx_serial_ch935 -to rx_pad1\n",
                      {"--strips", "8", "--channels", "117"},
                      {}},
        // The reference-clock divider, which no pin ties, goes where the PLL of the pinned channel reaches it.
        SETTINGS_CASE{"ZeChannelOnTheSecondStrip",
                      "ze",
                      "set_location_assignment PIN_rx_serial_ch4 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch4 -to tx_pad0\n",
                      {"--strips", "2"},
                      {}}),
    CASE_NAME());

// A reference clock pinned on a strip its loads on the other strip cannot reach: one error names the cell,
// the pinned cell it cannot reach and the pin, and what to change.
INSTANTIATE_TEST_SUITE_P(
    CannotFit, HostPlacementCases,
    ::testing::Values(
        SETTINGS_CASE{"ZbChannelAndReferenceClockOnTwoStrips",
                      "zb",
                      "set_location_assignment PIN_rx_serial_ch6 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch6 -to tx_pad0\n"
                      "set_location_assignment PIN_refclk_inp_0 -to refclk_pad\n",
                      {"--strips", "2"},
                      {"Error: no legal location for cell ", "its link with cell refclk_div at ",
                       " (pin refclk_inp_0, assigned) has no route", "to place it, change the location assignments"}},
        SETTINGS_CASE{"ZcChannelAndReferenceClockOnTwoStrips",
                      "zc",
                      "set_location_assignment PIN_rx_serial_ch6 -to rx_pad0\n",
                      {},
                      {"Error: no legal location for cell HSSI_RX_CHANNEL_CLUSTER_",
                       "its member cdr_pll0 found no location: its link with cell refclk_div at ",
                       " (pin refclk_inp_0, assigned) has no route", "to place it, change the location assignments"}},
        SETTINGS_CASE{"ZeChannelAndReferenceClockOnTwoStrips",
                      "ze",
                      "set_location_assignment PIN_rx_serial_ch4 -to rx_pad0\n"
                      "set_location_assignment PIN_tx_serial_ch4 -to tx_pad0\n"
                      "set_location_assignment PIN_refclk_inp_0 -to refclk_pad\n",
                      {"--strips", "2"},
                      {"Error: no legal location for cell tx_pll (ZE_HSSI_PLL_WRAP): ",
                       " (pin refclk_inp_0, assigned) has no route", "cell tx_buf0 at "}}),
    CASE_NAME());

// --- links without a route ----------------------------------------------------------------------------

struct ROUTE_CASE {
    const char* name;
    std::vector<std::string> part;
    const char* design;
    const char* settings;
    std::vector<std::string> error;  // what the one error says, piece by piece
};

void PrintTo(const ROUTE_CASE& c, std::ostream* out) { *out << c.name; }

// A ZE reference clock into a PLL that clocks a TX channel.
constexpr const char* ZE_CLOCKED_TRANSMITTER = R"({"atoms": [
 {"name": "refclk_pad", "type": "IO_PAD"},
 {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
 {"name": "refclk_div", "type": "IPKORATOP_YXTOP_WRAP", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
 {"name": "tx_pll", "type": "ZE_HSSI_PLL_WRAP", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
 {"name": "tx_buf", "type": "ZE_XCVRIF_1CH", "connections": {"TX_CGB_CLOCK_IN": "tx_pll.PLL_CLOCK"}},
 {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_DATA_OUT"}},
 {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PAD_OUT"}}
]})";

class HostUnroutedLinks : public ::testing::TestWithParam<ROUTE_CASE> {};

// Cells the user or the module placed before the placer ran, linked where no wire of the part joins them:
// the placement fails with one error naming the link's cells, where they stand and how they came there.
TEST_P(HostUnroutedLinks, FailTheRunWithOneErrorThatNamesTheLink) {
    const ROUTE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.part;
    args.insert(args.end(), {"--design", scratch.write("design.json", c.design), "--settings",
                             scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Result: FAILED")) << output.out;
    const std::vector<std::string> errors = errors_of(output.out);
    ASSERT_EQ(errors.size(), 1u) << output.out;
    for (const std::string& piece : c.error) EXPECT_NE(errors.front().find(piece), std::string::npos) << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostUnroutedLinks,
    ::testing::Values(
        ROUTE_CASE{"ReferenceClockPinnedOnTheStripBesideItsAssignedPll",
                   {"--family", "ZB", "--strips", "2", "--channels", "6"},
                   CLOCKED_TRANSMITTER,
                   "set_location_assignment PIN_refclk_inp_1 -to refclk_pad\n"
                   "set_location_assignment E3540_323 -to tx_pll\n",
                   {"Error: the link from cell refclk_div at E3820_677 (pin refclk_inp_1, assigned) to cell tx_pll at "
                    "E3540_323 (assigned) has no route; to route it, change the location assignments so that a wire "
                    "of the part joins them"}},
        // The floorplan puts the PLL beside the pinned channel, away from the pinned reference clock.
        ROUTE_CASE{"ReferenceClockPinnedOnTheStripBesideThePllTheFloorplanPlaced",
                   {"--family", "ZB", "--strips", "2", "--channels", "6"},
                   CLOCKED_TRANSMITTER,
                   "set_location_assignment PIN_refclk_inp_1 -to refclk_pad\n"
                   "set_location_assignment PIN_tx_serial_ch0 -to tx_pad\n",
                   {"Error: the link from cell refclk_div at ", " (pin refclk_inp_1, assigned) to cell tx_pll at ",
                    " (placed by the module before placement) has no route; to route it, change the location "
                    "assignments"}},
        // A PLL block of quad 0 clocks quads 0 to 3 only.
        ROUTE_CASE{"ZePllAssignedToABlockFourQuadsAway",
                   {"--family", "ZE", "--strips", "1", "--channels", "20"},
                   ZE_CLOCKED_TRANSMITTER,
                   "set_location_assignment PIN_tx_serial_ch16 -to tx_pad\n"
                   "set_location_assignment E3834_629 -to tx_pll\n",
                   {"Error: the link from cell tx_pll at E3834_629 (assigned) to cell tx_buf at ",
                    " (pin tx_serial_ch16, assigned) has no route; to route it, change the location assignments"}}),
    CASE_NAME());

// --- the search ---------------------------------------------------------------------------------------

// Two reference clocks, one into three LC PLLs, the other into the CDR PLL of a receiver whose
// reconfiguration interface also serves a transmitter of the third PLL: only a strip's first divider reaches
// three PLLs.
constexpr const char* THREE_PLLS_ON_ONE_REFERENCE_CLOCK = R"({"atoms": [
 {"name": "rpad0", "type": "IO_PAD"},
 {"name": "ribuf0", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rpad0.PAD_OUT"}},
 {"name": "div0", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "ribuf0.IBUF_DATA_OUT"}},
 {"name": "rpad1", "type": "IO_PAD"},
 {"name": "ribuf1", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rpad1.PAD_OUT"}},
 {"name": "div1", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "ribuf1.IBUF_DATA_OUT"}},
 {"name": "pll1", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div1.REFCLK_CORE"}},
 {"name": "pll2", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div1.REFCLK_CORE"}},
 {"name": "pll3", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div1.REFCLK_CORE"}},
 {"name": "ksmm0", "type": "HSSI_KSMM_IF"},
 {"name": "cgb0", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll3.PLL_CLOCK"}},
 {"name": "txb0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb0.CGB_CLOCK", "KSMM": "ksmm0.KSMM"}},
 {"name": "obuf0", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "txb0.TX_DATA_OUT"}},
 {"name": "tpad0", "type": "IO_PAD", "connections": {"PAD_IN": "obuf0.OBUF_PAD_OUT"}},
 {"name": "xpad0", "type": "IO_PAD"},
 {"name": "xibuf0", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "xpad0.PAD_OUT"}},
 {"name": "rxb0", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "xibuf0.IBUF_DATA_OUT", "RX_CDR_CLOCK": "cdr0.CDR_CLOCK", "KSMM": "ksmm0.KSMM"}},
 {"name": "cdr0", "type": "HSSI_PMA_CDR_PLL", "connections": {"CDR_LOOPBACK": "rxb0.RX_LOOPBACK", "PLL_REFCLK": "div0.REFCLK_CORE"}}
]})";

// One reference clock into three LC PLLs (one bonding four transmitters through its master CGB), an fPLL
// clocking a fifth transmitter, and a receiver's CDR PLL; two reconfiguration interfaces.
constexpr const char* FIVE_TRANSMITTERS_AND_A_RECEIVER = R"({"atoms": [
 {"name": "rpad0", "type": "IO_PAD"},
 {"name": "ribuf0", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rpad0.PAD_OUT"}},
 {"name": "div0", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "ribuf0.IBUF_DATA_OUT"}},
 {"name": "pll0", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div0.REFCLK_CORE"}},
 {"name": "pll1", "type": "HSSI_CMU_FPLL", "connections": {"PLL_REFCLK": "div0.REFCLK_CORE"}},
 {"name": "pll2", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div0.REFCLK_CORE"}},
 {"name": "pll3", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div0.REFCLK_CORE"}},
 {"name": "mcgb3", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll3.PLL_CLOCK"}},
 {"name": "ksmm0", "type": "HSSI_KSMM_IF"},
 {"name": "ksmm1", "type": "HSSI_KSMM_IF"},
 {"name": "cgb0", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll3.PLL_CLOCK", "TX_CGB_BONDING": "mcgb3.CGB_CLOCK"}},
 {"name": "txb0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb0.CGB_CLOCK"}},
 {"name": "cgb1", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll1.PLL_CLOCK"}},
 {"name": "txb1", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb1.CGB_CLOCK", "KSMM": "ksmm1.KSMM"}},
 {"name": "cgb2", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll3.PLL_CLOCK", "TX_CGB_BONDING": "mcgb3.CGB_CLOCK"}},
 {"name": "txb2", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb2.CGB_CLOCK"}},
 {"name": "cgb3", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll3.PLL_CLOCK", "TX_CGB_BONDING": "mcgb3.CGB_CLOCK"}},
 {"name": "txb3", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb3.CGB_CLOCK", "KSMM": "ksmm1.KSMM"}},
 {"name": "cgb4", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll3.PLL_CLOCK", "TX_CGB_BONDING": "mcgb3.CGB_CLOCK"}},
 {"name": "txb4", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb4.CGB_CLOCK", "KSMM": "ksmm1.KSMM"}},
 {"name": "obuf4", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "txb4.TX_DATA_OUT"}},
 {"name": "tpad4", "type": "IO_PAD", "connections": {"PAD_IN": "obuf4.OBUF_PAD_OUT"}},
 {"name": "xpad0", "type": "IO_PAD"},
 {"name": "xibuf0", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "xpad0.PAD_OUT"}},
 {"name": "rxb0", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "xibuf0.IBUF_DATA_OUT", "RX_CDR_CLOCK": "cdr0.CDR_CLOCK", "KSMM": "ksmm0.KSMM"}},
 {"name": "cdr0", "type": "HSSI_PMA_CDR_PLL", "connections": {"CDR_LOOPBACK": "rxb0.RX_LOOPBACK", "PLL_REFCLK": "div0.REFCLK_CORE"}}
]})";

struct SEARCH_CASE {
    const char* name;
    std::string design;
    std::vector<std::string> args;
    std::string settings;
};

void PrintTo(const SEARCH_CASE& c, std::ostream* out) { *out << c.name; }

class HostPlacementSearch : public ::testing::TestWithParam<SEARCH_CASE> {};

// Designs that fit, which the search places only by going back, or by placing first the unit whose outputs
// fewest locations serve (the floorplan off, so that the placer places every cell).
TEST_P(HostPlacementSearch, PlacesWhatFits) {
    const SEARCH_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--design", scratch.write("design.json", c.design), "--ini", "hssi_disable_floorplan=on"});
    if (!c.settings.empty()) args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostPlacementSearch,
    ::testing::Values(
        // Placed in the order of their links, the other reference clock would take the strip's first divider.
        SEARCH_CASE{"ThreePllsOnOneReferenceClockOn4x15",
                    THREE_PLLS_ON_ONE_REFERENCE_CLOCK,
                    {"--family", "ZB", "--strips", "4", "--channels", "15"},
                    ""},
        SEARCH_CASE{"ThreePllsOnOneReferenceClockOn8x15",
                    THREE_PLLS_ON_ONE_REFERENCE_CLOCK,
                    {"--family", "ZB", "--strips", "8", "--channels", "15"},
                    ""},
        // Every LC PLL of the part: a bank's divider reaches the bank's two, a strip's first divider all of
        // the strip's.
        SEARCH_CASE{"TenReferenceClocksOfTwoLcPllsOn2x30",
                    reference_clocks_of_two_plls(10),
                    {"--family", "ZB", "--strips", "2", "--channels", "30"},
                    ""},
        SEARCH_CASE{"FiveTransmittersAndAPinnedReceiverOn2x12",
                    FIVE_TRANSMITTERS_AND_A_RECEIVER,
                    {"--family", "ZB", "--strips", "2", "--channels", "12"},
                    "set_location_assignment PIN_rx_serial_ch23 -to xpad0\n"}),
    CASE_NAME());

// The designs are written when the case runs: every process of the test binary registers the cases, and
// these designs run to megabytes.
struct SCALE_CASE {
    const char* name;
    std::function<std::string()> design;
    std::vector<std::string> part;
    std::function<std::string()> settings;
};

void PrintTo(const SCALE_CASE& c, std::ostream* out) { *out << c.name; }

// The sanitizers make a run on the largest parts take a minute or more: these run in a release build (and
// bench/placer_search_bench.cpp times them).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized_build = true;
#else
constexpr bool sanitized_build = false;
#endif

class HostPlacementSearchAtScale : public ::testing::TestWithParam<SCALE_CASE> {};

// Designs that fit the largest parts, where one unit of the search may move hundreds of others.
TEST_P(HostPlacementSearchAtScale, PlacesWhatFits) {
    if (sanitized_build) GTEST_SKIP() << "a release run: the sanitizers make it too slow";
    const SCALE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.part;
    args.insert(args.end(), {"--design", scratch.write("design.json", c.design())});
    if (c.settings) args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings())});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
}

const std::vector<std::string> ZB_32X126 = {"--family", "ZB", "--strips", "32", "--channels", "126"};

INSTANTIATE_TEST_SUITE_P(
    Cases, HostPlacementSearchAtScale,
    ::testing::Values(
        // 168 of the part's 336 LC PLLs.
        SCALE_CASE{"ReferenceClocksOfTwoLcPllsOn8x126",
                   [] { return reference_clocks_of_two_plls(84); },
                   {"--family", "ZB", "--strips", "8", "--channels", "126"},
                   {}},
        SCALE_CASE{"HundredGroupsOfOneChannelOn32x126", [] { return several_groups("ZB", 100, 1); }, ZB_32X126, {}},
        SCALE_CASE{"SixtyFourGroupsOfTwoChannelsOn32x126", [] { return several_groups("ZB", 64, 2); }, ZB_32X126, {}},
        SCALE_CASE{"ThirtyTwoGroupsOfTwoChannelsOn32x126", [] { return several_groups("ZB", 32, 2); }, ZB_32X126, {}},
        SCALE_CASE{"ThirtyTwoGroupsOfTwoPinnedAStripEachOnZb32x126", [] { return several_groups("ZB", 32, 2); },
                   ZB_32X126, [] { return groups_pinned_a_strip_each(32, 2, 126); }},
        SCALE_CASE{"ThirtyTwoGroupsOfTwoPinnedAStripEachOnZc32x126",
                   [] { return several_groups("ZC", 32, 2); },
                   {"--family", "ZC", "--strips", "32", "--channels", "126"},
                   [] { return groups_pinned_a_strip_each(32, 2, 126); }},
        SCALE_CASE{"ThirtyTwoGroupsOfTwoPinnedAStripEachOnZe32x128",
                   [] { return several_groups("ZE", 32, 2); },
                   {"--family", "ZE", "--strips", "32", "--channels", "128"},
                   [] { return groups_pinned_a_strip_each(32, 2, 128); }}),
    CASE_NAME());

}  // namespace

}  // namespace host_placement_search_test
