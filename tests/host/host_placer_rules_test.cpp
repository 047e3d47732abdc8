// What the placement may never do: a pad assigned to a pin holds it, whether or not a cell stands behind it
// (two pads never share a pin). Designs are written here.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
std::string lone_pad_and_rx_channel(const char* rx_buffer) {
    return std::string(R"({"atoms": [{"name": "lone_pad", "type": "IO_PAD"}, {"name": "rx_pad", "type": "IO_PAD"},
  {"name": "rx_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad.PAD_OUT"}},
  {"name": "rx_buf", "type": ")") +
           rx_buffer + R"(", "connections": {"RX_DATA_IN": "rx_ibuf.IBUF_DATA_OUT"}}]})";
}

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
    EXPECT_TRUE(has_line(out, "Info: pad rx_pad on pin rx_serial_ch1 (the placer's choice for cell rx_buf)")) << out;
}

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
                                                     lone_pad_and_rx_channel("HSSI_PMA_RX_BUF"),
                                                     "set_location_assignment PIN_rx_serial_ch0 -to lone_pad\n",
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

}  // namespace
