// The rails of a ZB side that holds several strips (the left side the even strips, the right side the
// odd ones): each of the side's transceiver rails is one package net that feeds every tile of the side,
// so the side's tiles run at one voltage whichever strips they stand in, and a channel on any strip
// powers its side.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <map>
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
    {"name": "rx_ibuf_)" + s +
                 R"(", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad_)" + s + R"(.PAD_OUT"}},
    {"name": "rx_buf_)" + s +
                 R"(", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf_)" + s +
                 R"(.IBUF_DATA_OUT"}})";
    }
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
    return run_host_in_child({"--family", "ZB", "--strips", std::to_string(strips), "--channels", "3", "--design",
                              scratch.write("design.json", design), "--settings",
                              scratch.write("settings.vsf", settings)},
                             scratch.dir());
}

const char* side_of(int strip) { return strip % 2 == 0 ? "L" : "R"; }

// One receiver pinned on each strip of parts of 3, 4 and 8 strips: its side's rails run, every tile of the
// side at the voltage the receiver allows, and the other side's rails are off.
TEST(HostSideRails, AReceiverOnAnyStripPowersEveryTileOfItsSide) {
    for (int strips : {3, 4, 8}) {
        for (int strip = 0; strip < strips; ++strip) {
            SCOPED_TRACE(std::to_string(strips) + " strips, the receiver on strip " + std::to_string(strip));
            const int channel = 3 * strip;
            HOST_SCRATCH scratch;
            const HOST_OUTPUT output =
                run_part(strips, rx_channels({"a"}),
                         "set_location_assignment PIN_rx_serial_ch" + std::to_string(channel) + " -to rx_pad_a\n",
                         scratch);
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

}  // namespace
