// The rails of a ZB side that holds several strips (the left side the even strips, the right side the
// odd ones): each of the side's transceiver rails is one package net that feeds every tile of the side,
// so the side's tiles run at one voltage whichever strips they stand in, a channel on any strip powers
// its side, and two voltages asked of one rail are refused with the rail and the cells that hold it.
#include "tests/host/host_process.h"

#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Receive channels of a pad, an input buffer and an RX buffer each, nothing else: no clocking for the
// floorplan to lay out, only the rails the receivers draw.
std::string rx_channels(const std::vector<std::string>& suffixes) {
    std::string atoms;
    for (const std::string& s : suffixes) {
        atoms += std::string(atoms.empty() ? "" : ",\n") + R"(    {"name": "rx_pad_)" + s +
                 R"(", "type": "IO_PAD"},
    {"name": "rx_ibuf_)" +
                 s + R"(", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad_)" + s + R"(.PAD_OUT"}},
    {"name": "rx_buf_)" +
                 s + R"(", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf_)" + s +
                 R"(.IBUF_DATA_OUT"}})";
    }
    // The receivers are reference pins, whose CDR PLL the RX pin reference clocks from the CLKUSR pin.
    atoms += R"(,
    {"name": "clkusr_pad", "type": "IO_PAD", "basic_type": 205},
    {"name": "clkusr_ibuf", "type": "IO_INPUT_BUFFER", "basic_type": 203, "connections": {"IBUF_PAD_IN": "clkusr_pad.PAD_OUT"}})";
    return "{\n  \"name\": \"rx_channels\",\n  \"atoms\": [\n" + atoms + "\n  ]\n}\n";
}

// The voltage summary: (region, supply) to what it shows ("1030 mV", "off").
std::map<std::pair<std::string, std::string>, std::string> voltages_of(const std::string& out) {
    std::map<std::pair<std::string, std::string>, std::string> voltages;
    const size_t begin = out.find("\nVoltages (region, supply):\n");
    if (begin == std::string::npos) return voltages;
    std::istringstream in(out.substr(begin + 1));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
        std::istringstream fields(line);
        std::string region, supply, value;
        fields >> region >> supply;
        std::getline(fields >> std::ws, value);
        voltages[{region, supply}] = value;
    }
    return voltages;
}

HOST_OUTPUT run_part(int strips, const std::string& design, const std::string& settings, const HOST_SCRATCH& scratch) {
    return run_host_in_child(
        {"--family", "ZB", "--strips", std::to_string(strips), "--channels", "3", "--design",
         scratch.write("design.json", design), "--settings",
         scratch.write("settings.vsf", settings + "set_location_assignment PIN_CLKUSR -to clkusr_pad\n")},
        scratch.dir());
}

const char* side_of(int strip) { return strip % 2 == 0 ? "L" : "R"; }

// One receiver pinned on each strip of parts of 3 and 4 strips, and on the first and the last strip of
// each side of 8: its side's rails run, every tile of the side at the voltage the receiver allows, and the
// other side's rails are off.
TEST(HostSideRails, AReceiverOnAnyStripPowersEveryTileOfItsSide) {
    const std::vector<std::pair<int, std::vector<int>>> parts = {{3, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {8, {0, 1, 6, 7}}};
    for (const auto& [strips, pinned_strips] : parts) {
        for (int strip : pinned_strips) {
            SCOPED_TRACE(std::to_string(strips) + " strips, the receiver on strip " + std::to_string(strip));
            const int channel = 3 * strip;
            HOST_SCRATCH scratch;
            const HOST_OUTPUT output = run_part(
                strips, rx_channels({"a"}),
                "set_location_assignment PIN_rx_serial_ch" + std::to_string(channel) + " -to rx_pad_a\n", scratch);
            ASSERT_EQ(output.exit_code, 0) << output.out << output.err;
            EXPECT_TRUE(has_line(output.out, "Info: cell rx_buf_a (HSSI_PMA_RX_BUF) placed at E3374_" +
                                                 std::to_string(73 + 181 * strip) + " (pin rx_serial_ch" +
                                                 std::to_string(channel) + ", assigned)"))
                << output.out;
            const auto voltages = voltages_of(output.out);
            for (int tile_strip = 0; tile_strip < strips; ++tile_strip) {
                const std::string tile = std::string("y4430c_") + side_of(tile_strip) + std::to_string(tile_strip / 2);
                const bool on = tile_strip % 2 == strip % 2;
                EXPECT_EQ(voltages.at({tile, "VCCR_GXB"}), on ? "1030 mV" : "off") << tile;
                EXPECT_EQ(voltages.at({tile, "VCCEHT"}), on ? "1200 mV" : "off") << tile;
            }
            EXPECT_EQ(voltages.at({std::string("XCVR_STRIP_") + side_of(strip), "VCCEHT"}), "1200 mV");
            EXPECT_EQ(voltages.at({std::string("XCVR_STRIP_") + side_of(strip + 1), "VCCEHT"}), "off");
        }
    }
}

// Two receivers, one assigned 1_03V and one 1_12V, on the pins of two strips (an empty pin: the placer's
// choice): what the run shows.
struct TWO_VOLTAGES_CASE {
    const char* label;
    int strips;
    int channel_a;
    int channel_b;  // -1: not pinned
    int exit_code;
    std::vector<std::string> lines;                                  // whole lines of the log
    std::vector<std::pair<std::string, std::string>> vccr_voltages;  // (tile, VCCR_GXB voltage)
};

void PrintTo(const TWO_VOLTAGES_CASE& c, std::ostream* os) { *os << c.label; }

class HostTwoVoltages : public ::testing::TestWithParam<TWO_VOLTAGES_CASE> {};

TEST_P(HostTwoVoltages, ShareARailOnlyAtOneVoltage) {
    const TWO_VOLTAGES_CASE& c = GetParam();
    std::string settings = "set_location_assignment PIN_rx_serial_ch" + std::to_string(c.channel_a) +
                           " -to rx_pad_a\n"
                           "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_03V -to rx_buf_a\n"
                           "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_12V -to rx_buf_b\n";
    if (c.channel_b >= 0)
        settings += "set_location_assignment PIN_rx_serial_ch" + std::to_string(c.channel_b) + " -to rx_pad_b\n";
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_part(c.strips, rx_channels({"a", "b"}), settings, scratch);
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    const auto voltages = voltages_of(output.out);
    for (const auto& [tile, voltage] : c.vccr_voltages) {
        const auto found = voltages.find({tile, "VCCR_GXB"});
        ASSERT_NE(found, voltages.end()) << tile << "\n" << output.out;
        EXPECT_EQ(found->second, voltage) << tile;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostTwoVoltages,
    ::testing::Values(
        // Strips 0 and 2 make the left side.
        TWO_VOLTAGES_CASE{
            "StripsZeroAndTwoShareTheLeftRail",
            3,
            0,
            6,
            1,
            {"Error: the assignment of pin rx_serial_ch6 to pad rx_pad_b cannot be honoured: "
             "location E3374_435 is not legal for cell rx_buf_b: it needs VCCR_GXB at 1120 "
             "mV, and rail VCCR_GXB_L, which feeds tiles y4430c_L0 and y4430c_L1, runs at "
             "1030 mV for cell rx_buf_a at E3374_73 (pin rx_serial_ch0, assigned); "
             "one rail runs every block it feeds at one voltage (assign them one, or pin one on a tile of another "
             "rail)"},
            {}},
        TWO_VOLTAGES_CASE{"StripsZeroAndOneRunEachSideAtItsOwn",
                          3,
                          0,
                          3,
                          0,
                          {},
                          {{"y4430c_L0", "1030 mV"}, {"y4430c_L1", "1030 mV"}, {"y4430c_R0", "1120 mV"}}},
        // Strips 1 and 7 of eight: the right side's first and last tile.
        TWO_VOLTAGES_CASE{
            "StripsOneAndSevenOfEightShareTheRightRail",
            8,
            3,
            21,
            1,
            {"Error: the assignment of pin rx_serial_ch21 to pad rx_pad_b cannot be "
             "honoured: location E3374_1340 is not legal for cell rx_buf_b: it needs "
             "VCCR_GXB at 1120 mV, and rail VCCR_GXB_R, which feeds 4 tiles (y4430c_R0, "
             "y4430c_R1, y4430c_R2, ...), runs at 1030 mV for cell rx_buf_a at E3374_254 "
             "(pin rx_serial_ch3, assigned); "
             "one rail runs every block it feeds at one voltage (assign them one, or pin one on a tile of another "
             "rail)"},
            {}},
        TWO_VOLTAGES_CASE{
            "StripsTwoAndSevenOfEightRunEachSideAtItsOwn",
            8,
            6,
            21,
            0,
            {},
            {{"y4430c_L0", "1030 mV"}, {"y4430c_L3", "1030 mV"}, {"y4430c_R0", "1120 mV"}, {"y4430c_R3", "1120 mV"}}},
        // On a part of one strip the placer finds no tile for the second receiver: the note beneath its error
        // names the rail that holds the other voltage.
        TWO_VOLTAGES_CASE{
            "OneStripLeavesNoRailForTheOtherVoltage",
            1,
            0,
            -1,
            1,
            {"Info: no rail of VCCR_GXB takes the 1120 mV that cell rx_buf_b (in cluster "
             "HSSI_RX_CHANNEL_CLUSTER_1) needs: rail VCCR_GXB_L, which feeds tile "
             "y4430c_L0, runs at 1030 mV for cell rx_buf_a at E3374_73 (pin rx_serial_ch0, "
             "assigned); "
             "one rail runs every block it feeds at one voltage (assign them one, or pin one on a tile of another "
             "rail)"},
            {}}),
    CASE_NAME());

}  // namespace
