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

// A reference clock (pad, input buffer, divider) named after `n`.
std::string refclk(const std::string& n) {
    return R"( {"name": "refclk_pad)" + n + R"(", "type": "IO_PAD"},
 {"name": "refclk_ibuf)" +
           n + R"(", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad)" + n + R"(.PAD_OUT"}},
 {"name": "refclk_div)" +
           n + R"(", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf)" + n +
           R"(.IBUF_DATA_OUT"}},
)";
}

// A receiver named after `n` whose CDR PLL takes the reference clock `clock`, reconfigured by `ksmm`
// when one is given.
std::string receiver(const std::string& n, const std::string& clock, const std::string& ksmm = "") {
    const std::string reconfigured = ksmm.empty() ? "" : R"(, "KSMM": ")" + ksmm + R"(.KSMM")";
    return R"( {"name": "rx_pad)" + n + R"(", "type": "IO_PAD"},
 {"name": "rx_ibuf)" +
           n + R"(", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad)" + n + R"(.PAD_OUT"}},
 {"name": "rx_buf)" +
           n + R"(", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf)" + n +
           R"(.IBUF_DATA_OUT", "RX_CDR_CLOCK": "cdr)" + n + R"(.CDR_CLOCK")" + reconfigured + R"(}},
 {"name": "cdr)" +
           n + R"(", "type": "HSSI_PMA_CDR_PLL", "connections": {"CDR_LOOPBACK": "rx_buf)" + n +
           R"(.RX_LOOPBACK", "PLL_REFCLK": "refclk_div)" + clock + R"(.REFCLK_CORE"}},
)";
}

// A transmitter named after `n` clocked by the LC PLL `pll` through its TX CGB, reconfigured by `ksmm`
// when one is given.
std::string transmitter(const std::string& n, const std::string& pll, const std::string& ksmm = "") {
    const std::string reconfigured = ksmm.empty() ? "" : R"(, "KSMM": ")" + ksmm + R"(.KSMM")";
    return R"( {"name": "tx_cgb)" + n + R"(", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": ")" + pll +
           R"(.PLL_CLOCK"}},
 {"name": "tx_buf)" +
           n + R"(", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "tx_cgb)" + n + R"(.CGB_CLOCK")" +
           reconfigured + R"(}},
 {"name": "tx_obuf)" +
           n + R"(", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf)" + n + R"(.TX_DATA_OUT"}},
 {"name": "tx_pad)" +
           n + R"(", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf)" + n + R"(.OBUF_PAD_OUT"}},
)";
}

std::string lc_pll(const std::string& name, const std::string& clock) {
    return R"( {"name": ")" + name + R"(", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div)" + clock +
           R"(.REFCLK_CORE"}},
)";
}

std::string interface(const std::string& name) {
    return R"( {"name": ")" + name + R"(", "type": "HSSI_KSMM_IF", "basic_type": 101},
)";
}

// The design of the atoms, each line of them ending in a comma.
std::string design(const std::string& atoms) {
    return "{\"atoms\": [\n" + atoms.substr(0, atoms.rfind(',')) + "\n]}\n";
}

// Three receivers, each with a reference clock of its own: a bank of six channels is reached by two
// reference-clock dividers of the part.
std::string three_receivers_three_clocks() {
    return design(refclk("0") + refclk("1") + refclk("2") + receiver("0", "0") + receiver("1", "1") +
                  receiver("2", "2"));
}

// Two receivers and a transmitter on one reference clock, each reconfigured by an interface of its own:
// a bank of six channels is reached by two interfaces of the part.
std::string three_channels_three_interfaces() {
    return design(refclk("") + interface("ksmm_rx0") + interface("ksmm_rx1") + interface("ksmm_tx") +
                  receiver("0", "", "ksmm_rx0") + receiver("1", "", "ksmm_rx1") + lc_pll("tx_pll", "") +
                  transmitter("", "tx_pll", "ksmm_tx"));
}

// A receiver and an idle LC PLL on reference clock a, a transmitter on an LC PLL of reference clock b:
// a strip of three channels has one LC PLL and one divider.
std::string receiver_and_transmitter_on_two_clocks() {
    return design(refclk("a") + refclk("b") + lc_pll("idle_lc", "a") + receiver("", "a") + lc_pll("tx_pll", "b") +
                  transmitter("", "tx_pll"));
}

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
        PACKING_CASE{"TwoPllsOneBonded", "ZC", 1, 6, on_zc(TWO_PLLS_ONE_BONDED), {}},
        // Receivers the floorplan cannot tie to a reference clock are the placer's: one goes to the next bank.
        PACKING_CASE{"ThreeReceiversThreeClocks",
                     "ZB",
                     1,
                     9,
                     three_receivers_three_clocks(),
                     {"Info: pad rx_pad2 on pin rx_serial_ch6 (the placer's choice for cell rx_buf2)"}},
        PACKING_CASE{"ThreeChannelsThreeInterfaces", "ZB", 1, 12, three_channels_three_interfaces(), {}},
        // The receiver goes to the other strip, whose LC PLL and divider its reference clock's idle PLL takes.
        PACKING_CASE{
            "ReceiverAndTransmitterOnTwoClocks",
            "ZB",
            2,
            3,
            receiver_and_transmitter_on_two_clocks(),
            {"Info: pad rx_pad on pin rx_serial_ch3 (the placer's choice for cell rx_buf)",
             "Info: pad tx_pad on pin tx_serial_ch0 (with cell tx_buf in cluster HSSI_TX_CHANNEL_CLUSTER_1, which the "
             "module placed before placement)"}}),
    CASE_NAME());

}  // namespace
