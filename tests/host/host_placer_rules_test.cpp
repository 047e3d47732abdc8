// What the placement may never do, and what it says when a rule of the plug-in stops it: a pad assigned to a
// pin holds it, whether or not a cell stands behind it (two pads never share a pin); a channel's receiver
// and transmitter are both GT or both GX, and a GT channel needs a GT-capable pin; a refusal says the rule in
// the user's words and what to change. Designs are written here, one channel or two.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace host_placer_rules_test {

namespace {

struct RULE_CASE {
    const char* name;
    std::vector<std::string> args;  // the part, and --example or --design
    std::string design;             // written to design.json when not empty
    std::string settings;           // written to settings.vsf
    // What the one error of a failed run says, piece by piece; none: the run passes.
    std::vector<std::string> error;
    // What else the log must show; none: nothing more.
    std::function<void(const std::string& out)> check;
};

void PrintTo(const RULE_CASE& c, std::ostream* out) { *out << c.name; }

// A pad that nothing of the transceivers is behind, and an RX channel (pad, input buffer, RX buffer).
// On ZB the receiver is a reference pin, whose CDR PLL the RX pin reference clocks from the CLKUSR pin.
std::string lone_pad_and_rx_channel(const char* rx_buffer, bool clkusr = false) {
    return std::string(R"({"atoms": [{"name": "lone_pad", "type": "IO_PAD"}, {"name": "rx_pad", "type": "IO_PAD"},
  {"name": "rx_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad.PAD_OUT"}},
  {"name": "rx_buf", "type": ")") +
           rx_buffer + R"(", "connections": {"RX_DATA_IN": "rx_ibuf.IBUF_DATA_OUT"}})" +
           (clkusr ? R"(,
  {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205},
  {"name": "clkusr_ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "clkusr_pad.PAD_OUT"}})"
                   : "") +
           "]}";
}

// One duplex channel whose receiver is GT (its CDR PLL's cdr_gt_mode 1) and whose transmitter is GX (clocked
// from an LC PLL's ordinary clock output).
struct FAMILY_TYPES {
    const char *divider, *pll, *rx_buf, *tx_buf, *rx_pld, *tx_pld, *ksmm;
};
const FAMILY_TYPES ZB_TYPES = {"HSSI_MK_REFCLK_DIVIDER",    "HSSI_LC_PLL",        "HSSI_PMA_RX_BUF", "HSSI_PMA_TX_BUF",
                               "HSSI_RX_PLD_PCS_INTERFACE", "HSSI_TX_PLD_PCS_IF", "HSSI_KSMM_IF"};
const FAMILY_TYPES ZC_TYPES = {
    "HSSI_MK3_REFCLK_DIVIDER", "HSSI_ATX_LC_PLL",  "HSSI_MK2_PMA_RX_BUF", "HSSI_MK2_PMA_TX_BUF",
    "HSSI_PLDADAPT_RX",        "HSSI_PLDADAPT_TX", "HSSI_KSMM1_IF"};

std::string gt_receiver_and_gx_transmitter(const FAMILY_TYPES& t) {
    const std::string s = "\"";
    return R"({"atoms": [{"name": "refclk_pad", "type": "IO_PAD"},
  {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
  {"name": "refclk_div", "type": ")" +
           std::string(t.divider) + R"(", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
  {"name": "tx_pll", "type": ")" +
           t.pll + R"(", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
  {"name": "ksmm", "type": ")" +
           t.ksmm + R"("},
  {"name": "rx_pad0", "type": "IO_PAD"},
  {"name": "rx_ibuf0", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad0.PAD_OUT"}},
  {"name": "rx_buf0", "type": ")" +
           t.rx_buf + R"(", "connections": {"RX_DATA_IN": "rx_ibuf0.IBUF_DATA_OUT", "KSMM": "ksmm.KSMM",
   "RX_CDR_CLOCK": "cdr_pll0.CDR_CLOCK"}},
  {"name": "cdr_pll0", "type": "HSSI_PMA_CDR_PLL", "parameters": {"cdr_gt_mode": 1},
   "connections": {"CDR_LOOPBACK": "rx_buf0.RX_LOOPBACK", "PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
  {"name": "pld_rx0", "type": ")" +
           t.rx_pld + R"(", "connections": {"PLD_ADAPT_RX": "rx_buf0.RX_DATA_OUT"}},
  {"name": "core_src0", "type": "CORE_LAB"},
  {"name": "pld_tx0", "type": ")" +
           t.tx_pld + R"(", "connections": {"PLD_ADAPT_CORE": "core_src0.CORE_OUT"}},
  {"name": "tx_cgb0", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "tx_pll.PLL_CLOCK"}},
  {"name": "tx_buf0", "type": ")" +
           t.tx_buf + R"(", "connections": {"TX_DATA_IN": "pld_tx0.PLD_ADAPT_MUX", "KSMM": "ksmm.KSMM",
   "TX_CGB_CLOCK_IN": "tx_cgb0.CGB_CLOCK"}},
  {"name": "tx_obuf0", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf0.TX_DATA_OUT"}},
  {"name": "tx_pad0", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf0.OBUF_PAD_OUT"}},
  {"name": "core_dst0", "type": "CORE_LAB", "connections": {"CORE_IN": "pld_rx0.O_PLD_PCS_RX_CLK_OUT1_DCM"}}]})";
}

const std::string REFCLK_STANDARD = "set_instance_assignment -name IO_STANDARD \"HIGH SPEED DIFFERENTIAL I/O\" -to "
                                    "refclk_pad\n";
const std::string BOTH_PINS_ON_CHANNEL_0 = "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n"
                                           "set_location_assignment PIN_tx_serial_ch0 -to tx_pad0\n" +
                                           REFCLK_STANDARD;

// The channel number of the pin the log names for the cell ("... (pin rx_serial_ch1" ...); -1 when none.
int channel_of(const std::string& out, const std::string& cell, const std::string& pin_kind) {
    const std::string start = "Info: cell " + cell + " (";
    for (const std::string& line : lines_of(out)) {
        if (line.rfind(start, 0) != 0) continue;
        const std::string pin = "(pin " + pin_kind + "_serial_ch";
        const size_t at = line.find(pin);
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + pin.size()));
    }
    return -1;
}

void lone_pad_holds_its_pin(const std::string& out) {
    EXPECT_TRUE(has_line(out, "Info: pad lone_pad on pin rx_serial_ch0 (location assignment)")) << out;
    EXPECT_EQ(channel_of(out, "rx_buf", "rx"), 1) << out;
    // ZB and ZC floorplans place the channel's cluster; ZE channels are no clusters.
    EXPECT_TRUE(has_line(out, "Info: pad rx_pad on pin rx_serial_ch1 (with cell rx_buf in cluster "
                              "HSSI_RX_CHANNEL_CLUSTER_0, which the module placed before placement)") ||
                has_line(out, "Info: pad rx_pad on pin rx_serial_ch1 (the placer's choice for cell rx_buf)"))
        << out;
}

void receiver_and_transmitter_apart(const std::string& out) {
    const int rx = channel_of(out, "rx_buf0", "rx");
    const int tx = channel_of(out, "tx_buf0", "tx");
    EXPECT_GE(rx, 0) << out;
    EXPECT_GE(tx, 0) << out;
    EXPECT_NE(rx, tx) << out;
}

const std::vector<std::string> ONE_KIND_A_CHANNEL = {
    "Error: no legal location for cell HSSI_TX_CHANNEL_CLUSTER_", "its channel is GT (cell HSSI_RX_CHANNEL_CLUSTER_",
    "stands on its other side) and this cell is GX: a channel's receiver and transmitter are both GT or both GX",
    "to place it, put it on the pins of another channel, or make cell HSSI_RX_CHANNEL_CLUSTER_"};

class HostPlacerRules : public ::testing::TestWithParam<RULE_CASE> {};

TEST_P(HostPlacerRules, PlaceWithinTheRulesOrSayWhichStopsIt) {
    const RULE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    if (!c.design.empty()) args.insert(args.end(), {"--design", scratch.write("design.json", c.design)});
    args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    if (c.error.empty()) {
        EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    } else {
        EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
        std::vector<std::string> errors;
        for (const std::string& line : lines_of(output.out))
            if (line.rfind("Error", 0) == 0) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << output.out;
        for (const std::string& piece : c.error) EXPECT_NE(errors.front().find(piece), std::string::npos) << piece;
    }
    if (c.check) c.check(output.out);
}

INSTANTIATE_TEST_SUITE_P(TwoPadsNeverShareAPin, HostPlacerRules,
                         ::testing::Values(RULE_CASE{"ZbLonePad",
                                                     {"--family", "ZB", "--channels", "3"},
                                                     lone_pad_and_rx_channel("HSSI_PMA_RX_BUF", true),
                                                     "set_location_assignment PIN_rx_serial_ch0 -to lone_pad\n"
                                                     "set_location_assignment PIN_CLKUSR -to clkusr_pad\n",
                                                     {},
                                                     lone_pad_holds_its_pin},
                                           RULE_CASE{"ZcLonePad",
                                                     {"--family", "ZC", "--channels", "3"},
                                                     lone_pad_and_rx_channel("HSSI_MK2_PMA_RX_BUF"),
                                                     "set_location_assignment PIN_rx_serial_ch0 -to lone_pad\n",
                                                     {},
                                                     lone_pad_holds_its_pin},
                                           RULE_CASE{"ZeLonePad",
                                                     {"--family", "ZE", "--channels", "4"},
                                                     lone_pad_and_rx_channel("ZE_HSSI_FEC_INGRESS"),
                                                     "set_location_assignment PIN_rx_serial_ch0 -to lone_pad\n",
                                                     {},
                                                     lone_pad_holds_its_pin}),
                         CASE_NAME());

INSTANTIATE_TEST_SUITE_P(OneKindAChannel, HostPlacerRules,
                         ::testing::Values(
                             // Unpinned, the GX transmitter goes to another channel than the GT receiver.
                             RULE_CASE{"ZbUnpinned",
                                       {"--family", "ZB", "--channels", "3", "--gt-pins"},
                                       gt_receiver_and_gx_transmitter(ZB_TYPES),
                                       REFCLK_STANDARD,
                                       {},
                                       receiver_and_transmitter_apart},
                             RULE_CASE{"ZcUnpinned",
                                       {"--family", "ZC", "--channels", "3", "--gt-pins"},
                                       gt_receiver_and_gx_transmitter(ZC_TYPES),
                                       REFCLK_STANDARD,
                                       {},
                                       receiver_and_transmitter_apart},
                             // Pinned to one channel, the rule stops it and says what to change.
                             RULE_CASE{"ZbPinnedToOneChannel",
                                       {"--family", "ZB", "--channels", "6", "--gt-pins"},
                                       gt_receiver_and_gx_transmitter(ZB_TYPES),
                                       BOTH_PINS_ON_CHANNEL_0,
                                       ONE_KIND_A_CHANNEL,
                                       {}},
                             RULE_CASE{"ZcPinnedToOneChannel",
                                       {"--family", "ZC", "--channels", "3", "--gt-pins"},
                                       gt_receiver_and_gx_transmitter(ZC_TYPES),
                                       BOTH_PINS_ON_CHANNEL_0,
                                       ONE_KIND_A_CHANNEL,
                                       {}},
                             // The example's third channel left to the placer: the triplet holds two used channels, but
                             // channel 0's GX transmitter still shares the GT channel.
                             RULE_CASE{"ZbGtTripletWithItsThirdChannelUnpinned",
                                       {"--example", "zb_gt_triplet"},
                                       "",
                                       "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n"
                                       "set_location_assignment PIN_tx_serial_ch0 -to tx_pad0\n"
                                       "set_location_assignment PIN_rx_serial_ch1 -to rx_pad1\n"
                                       "set_location_assignment PIN_tx_serial_ch1 -to tx_pad1\n" +
                                           REFCLK_STANDARD,
                                       ONE_KIND_A_CHANNEL,
                                       {}}),
                         CASE_NAME());

INSTANTIATE_TEST_SUITE_P(GtCapablePins, HostPlacerRules,
                         ::testing::Values(RULE_CASE{"ZbWithoutGtPins",
                                                     {"--family", "ZB", "--channels", "3"},
                                                     gt_receiver_and_gx_transmitter(ZB_TYPES),
                                                     "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n" +
                                                         REFCLK_STANDARD,
                                                     {"Error: no legal location for cell HSSI_RX_CHANNEL_CLUSTER_",
                                                      "a GT channel needs a GT-capable pin, and the pins here are not "
                                                      "GT-capable; to place it, give it a GT-capable pin"},
                                                     {}}),
                         CASE_NAME());

}  // namespace

}  // namespace host_placer_rules_test
