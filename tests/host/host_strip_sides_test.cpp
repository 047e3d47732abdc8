// Parts of several strips a side: a design that fits places on any strip. A group's clocking goes on
// the strip and bank of its channels, a user's location assignment of a PLL or master CGB takes the
// group with it, on the left strips as on the right ones.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A reference clock (pad, input buffer, divider) into an LC PLL, whose TX CGB clocks a TX buffer and
// its output buffer and pad; no pin assigned.
constexpr const char* CLOCKED_TRANSMITTER = R"({"atoms": [
 {"name": "refclk_pad", "type": "IO_PAD"},
 {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
 {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
 {"name": "tx_pll", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
 {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "tx_pll.PLL_CLOCK"}},
 {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "tx_cgb.CGB_CLOCK"}},
 {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_DATA_OUT"}},
 {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PAD_OUT"}}
]})";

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
    const char* example;  // null: CLOCKED_TRANSMITTER on a ZB part
    std::string settings;  // after the example's own
    std::vector<std::string> args;
    // What the log says, each a whole line or the start of one.
    std::vector<std::string> lines;
};

void PrintTo(const SIDE_CASE& c, std::ostream* out) { *out << c.name; }

class HostStripSides : public ::testing::TestWithParam<SIDE_CASE> {};

TEST_P(HostStripSides, PlaceTheDesignWithItsClockingOnItsStrip) {
    const SIDE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args;
    if (c.example != nullptr) {
        const std::string own = read_text(host_source_dir() / "examples" / c.example / "settings.vsf");
        args = {"--example", c.example, "--settings", scratch.write("settings.vsf", own + c.settings)};
    } else {
        args = {"--family", "ZB", "--design", scratch.write("design.json", CLOCKED_TRANSMITTER), "--settings",
                scratch.write("settings.vsf", c.settings)};
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    for (const std::string& line : c.lines)
        EXPECT_NE(("\n" + output.out).find("\n" + line), std::string::npos) << line << "\n" << output.out;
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
                  {"Info: cell master_cgb (HSSI_PMA_CGB_MASTER) placed at E3495_1010 by the module before placement"}},
        SIDE_CASE{"TxDeskewOnTheLastStripOf8", "zb_tx_deskew", tx_pins({42, 43, 44}), {"--strips", "8"}, {}},
        // The left side of 16 strips of 126 channels runs past channel 999 of the side.
        SIDE_CASE{"TxDeskewPastTheThousandthChannelOfASide",
                  "zb_tx_deskew",
                  tx_pins({1887, 1888, 1889}),
                  {"--strips", "16", "--channels", "126"},
                  {}},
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
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at E3540_556 by the module before placement"}},
        SIDE_CASE{"ClockedTransmitterWithItsPllAssignedOnTheThirdStrip",
                  nullptr,
                  "set_location_assignment E3540_556 -to tx_pll\n",
                  {"--strips", "3", "--channels", "3"},
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at E3540_556 (assigned) by the module before placement",
                   "Info: pad tx_pad on pin tx_serial_ch6 (the placer's choice for cell tx_buf)"}},
        // A PLL assigned on a left strip confines its group to the ten columns from its own: they hold
        // the strip's channels.
        SIDE_CASE{"LcPllAssignedOnTheLeftStrip",
                  nullptr,
                  "set_location_assignment E3540_323 -to tx_pll\n",
                  {"--strips", "1", "--channels", "6"},
                  {"Info: cell tx_pll (HSSI_LC_PLL) placed at E3540_323 (assigned)"}},
        SIDE_CASE{"FpllAssignedOnItsOwnBlockOfTheLeftStrip",
                  "zb",
                  "set_location_assignment E1385_326 -to tx_fpll\n",
                  {},
                  {"Info: cell tx_fpll (HSSI_CMU_FPLL) placed at E1385_326 (assigned)"}}),
    CASE_NAME());

}  // namespace
