// Designs without location assignments: the floorplan lays their channels out by what each channel's
// clocking reaches, and the placer completes the placement. Each design here places with the floorplan
// off; it must place with it on too.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two LC PLLs on one reference clock: pll_a clocks tx_buf0 and bonds it through its master CGB, pll_b
// clocks tx_buf1 alone. A bank's master CGB is reached by one of its two LC PLLs only.
constexpr const char* TWO_PLLS_ONE_BONDED = R"({"atoms": [
 {"name": "refclk_pad", "type": "IO_PAD"},
 {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
 {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
 {"name": "pll_a", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
 {"name": "pll_b", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
 {"name": "mcgb", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll_a.PLL_CLOCK"}},
 {"name": "cgb0", "type": "HSSI_PMA_TX_CGB",
  "connections": {"TX_CGB_CLOCK": "pll_a.PLL_CLOCK", "TX_CGB_BONDING": "mcgb.CGB_CLOCK"}},
 {"name": "tx_buf0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb0.CGB_CLOCK"}},
 {"name": "tx_obuf0", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf0.TX_DATA_OUT"}},
 {"name": "tx_pad0", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf0.OBUF_PAD_OUT"}},
 {"name": "cgb1", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll_b.PLL_CLOCK"}},
 {"name": "tx_buf1", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb1.CGB_CLOCK"}},
 {"name": "tx_obuf1", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf1.TX_DATA_OUT"}},
 {"name": "tx_pad1", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf1.OBUF_PAD_OUT"}}
]})";

// The design with the ZC types of the ZB ones it names.
std::string on_zc(std::string design) {
    const std::pair<std::string, std::string> types[] = {
        {"HSSI_MK_REFCLK_DIVIDER", "HSSI_MK3_REFCLK_DIVIDER"},
        {"HSSI_LC_PLL", "HSSI_ATX_LC_PLL"},
        {"HSSI_PMA_TX_BUF", "HSSI_MK2_PMA_TX_BUF"},
    };
    for (const auto& [zb, zc] : types)
        for (size_t at = design.find("\"" + zb + "\""); at != std::string::npos;
             at = design.find("\"" + zb + "\"", at + zc.size()))
            design.replace(at + 1, zb.size(), zc);
    return design;
}

struct PACKING_CASE {
    const char* name;
    const char* family;
    int strips;
    int channels;
    std::string design;
    // Whole lines of the log that show where the clocking put the design.
    std::vector<std::string> lines;
};

void PrintTo(const PACKING_CASE& c, std::ostream* out) {
    *out << c.name << " on " << c.family << " " << c.strips << "x" << c.channels;
}

class HostFloorplanPacking : public ::testing::TestWithParam<PACKING_CASE> {};

TEST_P(HostFloorplanPacking, PlacesWhatPlacesWithoutTheFloorplan) {
    const PACKING_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output =
        run_host_in_child({"--family", c.family, "--strips", std::to_string(c.strips), "--channels",
                           std::to_string(c.channels), "--design", scratch.write("design.json", c.design)},
                          scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Result: PASSED")) << output.out;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFloorplanPacking,
    ::testing::Values(
        // The bonded group's master CGB goes with the LC PLL that reaches it; the other PLL takes the bank's other.
        PACKING_CASE{"TwoPllsOneBonded",
                     "ZB",
                     1,
                     6,
                     TWO_PLLS_ONE_BONDED,
                     {"Info: cell mcgb (HSSI_PMA_CGB_MASTER) placed at E3495_330 by the module before placement",
                      "Info: cell pll_a (HSSI_LC_PLL) placed at E3540_323 by the module before placement",
                      "Info: cell pll_b (HSSI_LC_PLL) placed at E3540_333 by the module before placement"}},
        PACKING_CASE{"TwoPllsOneBonded", "ZC", 1, 6, on_zc(TWO_PLLS_ONE_BONDED), {}}),
    CASE_NAME());

}  // namespace
