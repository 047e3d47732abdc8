// Messages that leave something unsaid for the design at hand get a line of the fitter's own beneath
// them, and a message's pin argument names a pin: each run here shows one such message with its line.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct NOTE_CASE {
    const char* label;
    std::vector<std::string> args;
    std::string design;
    std::string settings;  // none when empty
    std::vector<std::string> lines;
};

void PrintTo(const NOTE_CASE& c, std::ostream* out) { *out << c.label; }

class HostMessageNotes : public ::testing::TestWithParam<NOTE_CASE> {};

TEST_P(HostMessageNotes, FollowTheMessage) {
    const NOTE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--design", scratch.write("design.json", c.design)});
    if (!c.settings.empty()) args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    const std::vector<std::string> lines = lines_of(output.out);
    for (const std::string& line : c.lines) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end()) << line << "\n" << output.out << output.err;
    }
}

// Two channels of one reference clock whose TX pins stand on two strips.
const char* const TWO_STRIP_TRANSMITTERS = R"({"atoms": [
  {"name": "refclk_pad", "type": "IO_PAD"},
  {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
  {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
  {"name": "pll0", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
  {"name": "cgb0", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll0.PLL_CLOCK"}},
  {"name": "tx_buf0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb0.CGB_CLOCK"}},
  {"name": "tx_obuf0", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf0.TX_DATA_OUT"}},
  {"name": "tx_pad0", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf0.OBUF_PAD_OUT"}},
  {"name": "pll1", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
  {"name": "cgb1", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll1.PLL_CLOCK"}},
  {"name": "tx_buf1", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb1.CGB_CLOCK"}},
  {"name": "tx_obuf1", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf1.TX_DATA_OUT"}},
  {"name": "tx_pad1", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf1.OBUF_PAD_OUT"}}
]})";

// Two LC PLLs of one bank, which the placer stands side by side.
const char* const TWO_LC_PLLS = R"({"atoms": [
  {"name": "pll_a", "type": "HSSI_LC_PLL"},
  {"name": "cgb_a", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll_a.PLL_CLOCK"}},
  {"name": "tx_a", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_a.CGB_CLOCK"}},
  {"name": "pll_b", "type": "HSSI_LC_PLL"},
  {"name": "cgb_b", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll_b.PLL_CLOCK"}},
  {"name": "tx_b", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_b.CGB_CLOCK"}}
]})";

// A ZE receiver whose data drives core logic, without the adapter that takes it on the device.
const char* const ZE_RECEIVER_INTO_CORE = R"({"atoms": [
  {"name": "rx_buf", "type": "ZE_HSSI_FEC_INGRESS"},
  {"name": "lab", "type": "CORE_LAB", "connections": {"CORE_IN": "rx_buf.RX_DATA_OUT"}}
]})";

// A ZE channel whose pin's bank a spare pad powers down.
const char* const ZE_CHANNEL_WITH_SPARE_PAD = R"({"atoms": [
  {"name": "rx_pad", "type": "IO_PAD"},
  {"name": "rx_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad.PAD_OUT"}},
  {"name": "rx_buf", "type": "ZE_HSSI_FEC_INGRESS", "connections": {"RX_DATA_IN": "rx_ibuf.IBUF_DATA_OUT"}},
  {"name": "spare_pad", "type": "IO_PAD"}
]})";

// An LC PLL clocking two master CGBs, of which its clock line reaches one.
const char* const LC_PLL_THREE_MASTER_CGBS = R"({"atoms": [
  {"name": "pll", "type": "HSSI_LC_PLL"},
  {"name": "mcgb_a", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "mcgb_b", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "mcgb_c", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "cgb_a", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_BONDING": "mcgb_a.CGB_CLOCK"}},
  {"name": "tx_a", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_a.CGB_CLOCK"}},
  {"name": "cgb_b", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_BONDING": "mcgb_b.CGB_CLOCK"}},
  {"name": "tx_b", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_b.CGB_CLOCK"}},
  {"name": "cgb_c", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_BONDING": "mcgb_c.CGB_CLOCK"}},
  {"name": "tx_c", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_c.CGB_CLOCK"}}
]})";

const std::vector<std::string> ZB_ONE_BANK = {"--family", "ZB", "--strips", "1", "--channels", "6"};
const std::vector<std::string> ZE_ONE_QUAD = {"--family", "ZE", "--strips", "1", "--channels", "4"};

INSTANTIATE_TEST_SUITE_P(
    Table, HostMessageNotes,
    ::testing::Values(
        NOTE_CASE{"a channel's pin named as the pin",
                  {"--family", "ZB", "--strips", "2", "--channels", "3"},
                  TWO_STRIP_TRANSMITTERS,
                  "set_location_assignment PIN_tx_serial_ch0 -to tx_pad0\n"
                  "set_location_assignment PIN_tx_serial_ch3 -to tx_pad1\n",
                  {"Error (11698): tx_pad0 is assigned to PIN_tx_serial_ch0 and tx_pad1 is assigned to "
                   "PIN_tx_serial_ch3. tx_pad0 and tx_pad1 constraints are not on the same strip."}},
        NOTE_CASE{"a VCO band of no frequency",
                  ZB_ONE_BANK,
                  TWO_LC_PLLS,
                  "",
                  {"Warning (18234): ATX PLLs pll_a and pll_b are 0 ATX PLLs apart. For ATX PLL VCO frequencies "
                   "between  and , when two ATX PLLs operate at the same VCO frequency (within 100 MHz), they must "
                   "be placed 6 ATX PLLs apart.",
                   "Info: Warning (18234) names no VCO band: the ATX PLLs' VCO frequency (parameter 174, a design "
                   "file's \"vco_frequency\", 0 when unset) lies in neither band of the rule, 7.2 to 11.4 GHz and "
                   "11.4 to 14.4 GHz"}},
        NOTE_CASE{"an empty list of the ports a port can connect to",
                  ZE_ONE_QUAD,
                  ZE_RECEIVER_INTO_CORE,
                  "",
                  {"    Info (12877): Output port \"RX_DATA_OUT[0]\" of \"ZE_HSSI_FEC_INGRESS\" can connect to:",
                   "Info: a \"can connect to:\" list above names no port: the plug-in lists the ports of the element "
                   "types it models, those of the design's atoms and a few of its own; on the device RX_DATA_OUT[0] of "
                   "ZE_HSSI_FEC_INGRESS reaches PLD_ADAPT_RX of ZE_PTP_INGRESS"}},
        NOTE_CASE{"more master CGBs on an LC PLL than its clock line reaches",
                  ZB_ONE_BANK,
                  LC_PLL_THREE_MASTER_CGBS,
                  "",
                  {"Info: each HSSI_LC_PLL's PLL_CLOCK reaches the MASTER_CGB_CLOCK of 2 HSSI_PMA_CGB_MASTERs on the "
                   "device, but pll.PLL_CLOCK drives 3: mcgb_a, mcgb_b and mcgb_c; no placement links them all, "
                   "whatever the location assignments"}},
        NOTE_CASE{"a connection of a powered-down bank",
                  ZE_ONE_QUAD,
                  ZE_CHANNEL_WITH_SPARE_PAD,
                  "set_location_assignment PIN_rx_serial_ch0 -to rx_pad\n"
                  "set_location_assignment PIN_rx_serial_ch1 -to spare_pad\n"
                  "set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF -to spare_pad\n",
                  {"Error (11215): Input port \"RX_DATA_IN\" of \"ZE_HSSI_FEC_INGRESS\" cannot connect to PLD port "
                   "\"IBUF_DATA_OUT\" of \"IO_INPUT_BUFFER\" for node \"rx_ibuf\".",
                   "Info: the settings power down bank 1A (PRESERVE_UNUSED_XCVR_CHANNEL OFF on spare_pad): a "
                   "powered-down bank's blocks have no routes, and the connections above have none left"}}),
    CASE_NAME());

}  // namespace
