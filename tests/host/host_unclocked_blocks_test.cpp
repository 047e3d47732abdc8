// A transceiver block that nothing clocks does not pass in silence: the plug-in warns of a ZB or ZC
// transmitter's PLL without a reference clock, and the host of every other block, once per atom, naming
// the inputs nothing drives.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct UNCLOCKED_CASE {
    const char* label;
    std::vector<std::string> args;
    std::string design;
    std::vector<std::string> warnings;  // every warning of the run, in its order
};

void PrintTo(const UNCLOCKED_CASE& c, std::ostream* out) { *out << c.label; }

class HostUnclockedBlocks : public ::testing::TestWithParam<UNCLOCKED_CASE> {};

TEST_P(HostUnclockedBlocks, AreWarnedOfOnce) {
    const UNCLOCKED_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--design", scratch.write("design.json", c.design)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    std::vector<std::string> warnings;
    for (const std::string& line : lines_of(output.out)) {
        if (line.starts_with("Warning")) warnings.push_back(line);
    }
    EXPECT_EQ(warnings, c.warnings) << output.out;
}

// A clocked transmitter whose PLL has no reference clock, and one block of every other role without its
// clock.
const char* const ZB_UNCLOCKED = R"({"atoms": [
  {"name": "pll", "type": "HSSI_LC_PLL"},
  {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "tx_cgb.CGB_CLOCK"}},
  {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_DATA_OUT"}},
  {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PAD_OUT"}},
  {"name": "idle_tx_cgb", "type": "HSSI_PMA_TX_CGB"},
  {"name": "idle_tx_buf", "type": "HSSI_PMA_TX_BUF"},
  {"name": "master_cgb", "type": "HSSI_PMA_CGB_MASTER"},
  {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF"},
  {"name": "cdr_pll", "type": "HSSI_PMA_CDR_PLL", "connections": {"CDR_LOOPBACK": "rx_buf.RX_LOOPBACK"}}
]})";

// A ZE PLL without a reference clock clocking a TX buffer, a TX buffer without a clock, and an RX buffer,
// which no block of a ZE part clocks.
const char* const ZE_UNCLOCKED = R"({"atoms": [
  {"name": "pll", "type": "ZE_HSSI_PLL_WRAP"},
  {"name": "tx_buf", "type": "ZE_XCVRIF_1CH", "connections": {"TX_CGB_CLOCK_IN": "pll.PLL_CLOCK"}},
  {"name": "idle_tx_buf", "type": "ZE_XCVRIF_1CH"},
  {"name": "rx_buf", "type": "ZE_HSSI_FEC_INGRESS"}
]})";

INSTANTIATE_TEST_SUITE_P(
    Table, HostUnclockedBlocks,
    ::testing::Values(
        UNCLOCKED_CASE{
            "a ZB design",
            {"--family", "ZB", "--strips", "1", "--channels", "6"},
            ZB_UNCLOCKED,
            {"Warning: design: cdr_pll (HSSI_PMA_CDR_PLL) has no clock: nothing drives its input DB_IPORT_REFCLK",
             "Warning: design: idle_tx_buf (HSSI_PMA_TX_BUF) has no clock: nothing drives its input TX_CGB_CLOCK_IN",
             "Warning: design: idle_tx_cgb (HSSI_PMA_TX_CGB) has no clock: nothing drives its inputs TX_CGB_CLOCK, "
             "TX_CGB_CLOCK[1], TX_CGB_BONDING and TX_CGB_X1",
             "Warning: design: master_cgb (HSSI_PMA_CGB_MASTER) has no clock: nothing drives its input "
             "MASTER_CGB_CLOCK",
             "Warning: design: rx_buf (HSSI_PMA_RX_BUF) has no clock: nothing drives its input RX_CDR_CLOCK",
             "Warning (17838): TX PLL < pll > requires an associated reference clock pin. Connect a reference clock "
             "pin to the TX PLL."}},
        UNCLOCKED_CASE{
            "a ZE design",
            {"--family", "ZE", "--strips", "1", "--channels", "4"},
            ZE_UNCLOCKED,
            {"Warning: design: idle_tx_buf (ZE_XCVRIF_1CH) has no clock: nothing drives its input TX_CGB_CLOCK_IN",
             "Warning: design: pll (ZE_HSSI_PLL_WRAP) has no clock: nothing drives its input DB_IPORT_REFCLK"}}),
    CASE_NAME());

}  // namespace
