// The examples on parts larger than their own: the plug-in's floorplan places its channels and clocking
// where the design can be completed, and a master CGB's span counts the banks of its own strip.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The settings lines that put the example's pads pad0, pad1, ... of each kind on the channels given.
std::string pins(const std::vector<const char*>& kinds, const std::vector<int>& channels) {
    std::string text;
    for (size_t i = 0; i < channels.size(); ++i)
        for (const char* kind : kinds)
            text += "set_location_assignment PIN_" + std::string(kind) + "_serial_ch" + std::to_string(channels[i]) +
                    " -to " + kind + "_pad" + std::to_string(i) + "\n";
    return text;
}

struct LARGER_PART {
    const char* example;
    std::vector<std::string> args;
    std::vector<int> tx_channels;  // none: the example's own pins
    // A master CGB the module places before the placer runs, in its group's bank.
    const char* module_master;
    // The start of the run's one warning; none when the run warns of nothing.
    const char* warning = nullptr;
    // zb_floorplan: the pin of clock b's first channel.
    const char* clock_b_pin = nullptr;
};

void PrintTo(const LARGER_PART& c, std::ostream* os) {
    *os << c.example;
    for (const std::string& arg : c.args) *os << " " << arg;
    if (!c.tx_channels.empty()) *os << " pins from channel " << c.tx_channels.front();
}

// Two faces side by side in a bank: their LC PLLs stand next to each other.
constexpr const char* ATX_SPACING = "Warning (18234): ATX PLLs tx_pll_a and tx_pll_b are 0 ATX PLLs apart. ";

class HostLargerParts : public ::testing::TestWithParam<LARGER_PART> {};

// Two reference-clock faces on one longer strip (or on a left side of two strips) share its first bank;
// three bonded TX channels pinned to a later triplet or bank take the PLL and master CGB of their bank.
TEST_P(HostLargerParts, PassAsOnTheExamplesOwnPart) {
    const LARGER_PART& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(
        c.example, c.tx_channels.empty() ? "" : pins({"tx"}, c.tx_channels), scratch, c.args);
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Result: PASSED")) << output.out;
    const std::string placed = "Info: cell " + std::string(c.module_master) + " (HSSI_PMA_CGB_MASTER) placed at ";
    const size_t at = output.out.find(placed);
    ASSERT_NE(at, std::string::npos) << output.out;
    EXPECT_NE(output.out.substr(at, output.out.find('\n', at) - at).find(" by the module before placement"),
              std::string::npos)
        << output.out;
    const char* messages =
        c.warning != nullptr ? "\nMessages: 0 errors, 1 warning," : "\nMessages: 0 errors, 0 warnings,";
    EXPECT_NE(output.out.find(messages), std::string::npos) << output.out;
    if (c.warning != nullptr) {
        EXPECT_NE(output.out.find("\n" + std::string(c.warning)), std::string::npos) << output.out;
    }
    if (c.clock_b_pin != nullptr) {
        EXPECT_TRUE(has_line(output.out, "Info: pad tx_pad_b0 on pin " + std::string(c.clock_b_pin) +
                                             " (with cell tx_buf_b0 in cluster HSSI_TX_CHANNEL_CLUSTER_3, which "
                                             "the module placed before placement)"))
            << output.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FloorplanAndPins, HostLargerParts,
    ::testing::Values(LARGER_PART{"zb_floorplan",
                                  {"--strips", "3"},
                                  {},
                                  "master_cgb_b",
                                  ATX_SPACING,
                                  // The side's channels 3 to 5: strip 2's first three.
                                  "tx_serial_ch6"},
                      // A bank of six channels has two LC PLLs and two master CGBs: both faces share it.
                      LARGER_PART{
                          "zb_floorplan", {"--channels", "6"}, {}, "master_cgb_b", ATX_SPACING, "tx_serial_ch3"},
                      LARGER_PART{"zb_floorplan", {"--channels", "12"}, {}, "master_cgb_b", ATX_SPACING},
                      LARGER_PART{"zb_tx_deskew", {"--channels", "12"}, {3, 4, 5}, "master_cgb"},
                      LARGER_PART{"zb_tx_deskew", {"--channels", "12"}, {6, 7, 8}, "master_cgb"},
                      LARGER_PART{"zb_tx_deskew", {"--channels", "12"}, {9, 10, 11}, "master_cgb"}),
    CASE_NAME());

struct SPAN_PART {
    int strips;
    int channels;
    int first_channel;  // of the two duplex channels
};

void PrintTo(const SPAN_PART& c, std::ostream* os) {
    *os << c.strips << "x" << c.channels << " from channel " << c.first_channel;
}

class HostXnSpan : public ::testing::TestWithParam<SPAN_PART> {};

// The zb example's two duplex channels on the first two channels of each strip of an 8 x 6 part, and on
// the last tile of an 8 x 117 part: its master CGB stands as near its channels on every strip, and no
// span warning follows.
TEST_P(HostXnSpan, IsQuietOnEveryStrip) {
    const SPAN_PART& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(
        "zb", pins({"rx", "tx"}, {c.first_channel, c.first_channel + 1}), scratch,
        {"--strips", std::to_string(c.strips), "--channels", std::to_string(c.channels)});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("\nMessages: 0 errors, 0 warnings,"), std::string::npos) << output.out;
}

INSTANTIATE_TEST_SUITE_P(Strips, HostXnSpan,
                         ::testing::Values(SPAN_PART{8, 6, 0}, SPAN_PART{8, 6, 6}, SPAN_PART{8, 6, 12},
                                           SPAN_PART{8, 6, 18}, SPAN_PART{8, 6, 24}, SPAN_PART{8, 6, 30},
                                           SPAN_PART{8, 6, 36}, SPAN_PART{8, 6, 42}, SPAN_PART{8, 117, 934}),
                         CASE_NAME());

}  // namespace
