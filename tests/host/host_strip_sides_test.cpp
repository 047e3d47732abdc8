// Parts of several strips a side: a design that fits places on any strip. A group's clocking goes on
// the strip and bank of its channels, a user's location assignment of a PLL or master CGB takes the
// group with it, on the left strips as on the right ones.
#include "tests/host/host_designs.h"
#include "tests/host/host_process.h"

#include "platform/dev/dev_die_info.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The settings lines that put pads tx_pad0, tx_pad1, ... on the transmit pins of the channels given.
std::string tx_pins(const std::vector<int>& channels) {
    std::string text;
    for (size_t i = 0; i < channels.size(); ++i)
        text += "set_location_assignment PIN_tx_serial_ch" + std::to_string(channels[i]) + " -to tx_pad" +
                std::to_string(i) + "\n";
    return text;
}

struct SIDE_CASE {
    const char* name;
    const char* example;   // null: CLOCKED_TRANSMITTER on a ZB part
    std::string settings;  // after the example's own
    std::vector<std::string> args;
    // What the log says, each a whole line or the start of one.
    std::vector<std::string> lines;
};

void PrintTo(const SIDE_CASE& c, std::ostream* out) { *out << c.name; }

// The part a case runs on: the example's device options, then the case's own.
SYNTH_XCVR_PART_SHAPE part_of(const SIDE_CASE& c) {
    std::string options =
        c.example != nullptr ? read_text(host_source_dir() / "examples" / c.example / "device.options") : "";
    for (const std::string& arg : c.args) options += " " + arg;
    std::istringstream words(options);
    SYNTH_XCVR_PART_SHAPE shape{.family = SYNTH_XCVR_FAMILY::ZB};
    for (std::string word; words >> word;) {
        if (word == "--strips") words >> shape.strips;
        if (word == "--channels") words >> shape.channels_per_strip;
        if (word == "--tx-deskew") shape.tx_deskew = true;
    }
    return shape;
}

// A case's settings and lines name the part's blocks by their place: "{lc_pll 2 0}" stands for the name
// of the LC PLL block of strip 2's first PLL group (likewise fpll and master_cgb).
std::string with_blocks(std::string text, const SYNTH_XCVR_PART_SHAPE& shape) {
    static const std::regex block(R"(\{(lc_pll|fpll|master_cgb) ([0-9]+) ([0-9]+)\})");
    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    for (std::smatch m; std::regex_search(text, m, block);) {
        if (part == nullptr) part = synth_make_xcvr_device(shape);
        const SYNTH_XCVR_STRIP& strip = part->strips.at(std::stoul(m[2]));
        const std::vector<DEV_GLOBAL_ID>& blocks = m[1] == "lc_pll" ? strip.lc_plls
                                                   : m[1] == "fpll" ? strip.fplls
                                                                    : strip.master_cgbs;
        text.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)),
                     part->device.die_info().get_name(blocks.at(std::stoul(m[3]))));
    }
    return text;
}

class HostStripSides : public ::testing::TestWithParam<SIDE_CASE> {};

TEST_P(HostStripSides, PlaceTheDesignWithItsClockingOnItsStrip) {
    const SIDE_CASE& c = GetParam();
    const SYNTH_XCVR_PART_SHAPE shape = part_of(c);
    HOST_SCRATCH scratch;
    std::vector<std::string> args;
    const std::string settings = with_blocks(c.settings, shape);
    if (c.example != nullptr) {
        const std::string own = read_text(host_source_dir() / "examples" / c.example / "settings.vsf");
        args = {"--example", c.example, "--settings", scratch.write("settings.vsf", own + settings)};
    } else {
        args = {"--family",   "ZB",
                "--design",   scratch.write("design.json", CLOCKED_TRANSMITTER),
                "--settings", scratch.write("settings.vsf", settings)};
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines) {
        const std::string expected = with_blocks(line, shape);
        EXPECT_NE(("\n" + output.out).find("\n" + expected), std::string::npos) << expected << "\n" << output.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostStripSides,
    ::testing::Values(
        // Each strip of a side numbers its channels after the side's earlier strips: the anchor of
        // channels on strip 2 lies on strip 2, with the master CGB and LC PLL of their bank.
        SIDE_CASE{"TxDeskewOnTheThirdStrip",
                  "zb_tx_deskew",
                  tx_pins({12, 13, 14}),
                  {"--strips", "3"},
                  {"Info: cell master_cgb (HSSI_PMA_CGB_MASTER) placed at {master_cgb 2 0} by the module before "
                   "placement"}},
        SIDE_CASE{"TxDeskewOnTheLastStripOf8", "zb_tx_deskew", tx_pins({42, 43, 44}), {"--strips", "8"}, {}},
        // The left side (the even strips) of 17 strips of 126 channels: strip 16's first channels are the
        // side's slots 1008 to 1010, past the thousandth, and their PLL group is strip 16's first.
        SIDE_CASE{"TxDeskewPastTheThousandthChannelOfASide",
                  "zb_tx_deskew",
                  tx_pins({2016, 2017, 2018}),
                  {"--strips", "17", "--channels", "126"},
                  {"Info: cell master_cgb (HSSI_PMA_CGB_MASTER) placed at {master_cgb 16 0} by the module before "
                   "placement"}},
        SIDE_CASE{"UnusedChannelOnTheThirdStripOf4",
                  "zb_unused_channel",
                  "set_location_assignment PIN_rx_serial_ch6 -to rx_pad0\n"
                  "set_location_assignment PIN_tx_serial_ch6 -to tx_pad0\n"
                  "set_location_assignment PIN_tx_serial_ch7 -to tx_pad1\n",
                  {"--strips", "4"},
                  {}},
        // The module puts the PLL on the pinned channel's strip, and follows the user's assignment of it.
        SIDE_CASE{"ClockedTransmitterPinnedOnTheThirdStrip",
                  nullptr,
                  "set_location_assignment PIN_tx_serial_ch6 -to tx_pad\n",
                  {"--strips", "3", "--channels", "3"},
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at {lc_pll 2 0} by the module before placement"}},
        SIDE_CASE{"ClockedTransmitterWithItsPllAssignedOnTheThirdStrip",
                  nullptr,
                  "set_location_assignment {lc_pll 2 0} -to tx_pll\n",
                  {"--strips", "3", "--channels", "3"},
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at {lc_pll 2 0} (assigned)",
                   "Info: pad tx_pad on pin tx_serial_ch6 (the placer's choice for cell tx_buf)"}},
        // A PLL assigned on a left strip confines its group to the ten columns from its own: they hold
        // the strip's channels.
        SIDE_CASE{"LcPllAssignedOnTheLeftStrip",
                  nullptr,
                  "set_location_assignment {lc_pll 0 0} -to tx_pll\n",
                  {"--strips", "1", "--channels", "6"},
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at {lc_pll 0 0} (assigned)"}},
        SIDE_CASE{"FpllAssignedOnItsOwnBlockOfTheLeftStrip",
                  "zb",
                  "set_location_assignment {fpll 0 0} -to tx_fpll\n",
                  {},
                  {"Info: cell tx_fpll (HSSI_CMU_FPLL) placed at {fpll 0 0} (assigned)"}}),
    CASE_NAME());

// Several groups, nothing pinned: each group a reference clock, an LC PLL, a master CGB (ZE: none) and a
// reconfiguration interface with its duplex channels, whose TX CGBs the master CGB bonds.
struct GROUPS_CASE {
    const char* family;
    int groups;
    int channels;  // of each group
    int part_strips;
    int part_channels;
};

void PrintTo(const GROUPS_CASE& c, std::ostream* out) {
    *out << c.family << ", " << c.groups << " groups of " << c.channels << " on " << c.part_strips << "x"
         << c.part_channels;
}

class HostUnpinnedGroups : public ::testing::TestWithParam<GROUPS_CASE> {};

// Each group's clocking has a bank's PLL group of its own, and each receiver stands in the channel of a
// transmitter of its group, where the group's interface reaches both.
TEST_P(HostUnpinnedGroups, PlaceWithoutPins) {
    const GROUPS_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host_in_child(
        {"--family", c.family, "--strips", std::to_string(c.part_strips), "--channels", std::to_string(c.part_channels),
         "--design", scratch.write("design.json", several_groups(c.family, c.groups, c.channels))},
        scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostUnpinnedGroups,
                         ::testing::Values(GROUPS_CASE{"ZB", 3, 1, 3, 6}, GROUPS_CASE{"ZB", 3, 2, 3, 6},
                                           GROUPS_CASE{"ZB", 3, 2, 1, 12}, GROUPS_CASE{"ZC", 3, 2, 3, 6},
                                           GROUPS_CASE{"ZE", 4, 1, 4, 4}, GROUPS_CASE{"ZE", 4, 1, 32, 128},
                                           // More than six groups on a side, within its PLL groups.
                                           GROUPS_CASE{"ZB", 7, 1, 1, 24},
                                           // More groups than the first side has PLL groups: the others go
                                           // to the other side.
                                           GROUPS_CASE{"ZB", 5, 1, 3, 6}, GROUPS_CASE{"ZB", 6, 1, 3, 6},
                                           GROUPS_CASE{"ZB", 6, 2, 3, 6}, GROUPS_CASE{"ZB", 10, 1, 5, 6},
                                           GROUPS_CASE{"ZB", 16, 1, 8, 6}, GROUPS_CASE{"ZC", 16, 1, 8, 6}),
                         CASE_NAME());

}  // namespace
