// The placement of a design that fits does not depend on how the user wrote it down: the atoms of the
// design file in any order, the example's pins moved as a whole to another channel or strip, or a larger
// part. What cannot fit fails with a rule of the plug-in, or with the placer's one error that says which
// cell it could not place and why.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
