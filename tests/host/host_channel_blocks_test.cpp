// A channel's blocks are wired inside the channel: with an example's first pins on channel 3, the
// placer puts the core-interface blocks that the pins' buffers drive or are driven by in channel 3 as
// well, and keeps the other channel's blocks together, on every family (ZB and ZC channel clusters hold
// them; ZE channels are no clusters, and only the die's wiring keeps them together).
#include "tests/host/host_process.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

struct CHANNEL_CASE {
    const char* example;
    SYNTH_XCVR_PART_SHAPE shape;  // the part the run uses
    std::vector<std::string> args;
};

void PrintTo(const CHANNEL_CASE& c, std::ostream* out) { *out << c.example; }

// The channel ("strip/channel") of the block the log places the cell on; "" when the cell stands on no
// channel's block.
std::string channel_of_cell(const std::string& out, const SYNTH_XCVR_DEVICE& part, const std::string& cell) {
    const std::regex placed("^Info: cell " + cell + " \\(.*\\) placed at E[0-9]+_([0-9]+)");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, placed)) continue;
        const auto gid = static_cast<DEV_GLOBAL_ID>(std::stoul(match[1]));
        for (const SYNTH_XCVR_STRIP& strip : part.strips) {
            for (size_t c = 0; c < strip.channels.size(); ++c) {
                const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
                for (DEV_GLOBAL_ID block : {ch.tx_buf, ch.rx_buf, ch.pld_adapt_tx, ch.pld_adapt_rx})
                    if (block == gid) return std::to_string(strip.index) + "/" + std::to_string(c);
            }
        }
    }
    return "";
}

class HostChannelBlocks : public ::testing::TestWithParam<CHANNEL_CASE> {};

TEST_P(HostChannelBlocks, TheBlocksBehindAChannelsPinsStandInThatChannel) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(GetParam().example,
                                                              "set_location_assignment PIN_rx_serial_ch3 -to rx_pad0\n"
                                                              "set_location_assignment PIN_tx_serial_ch3 -to tx_pad0\n",
                                                              scratch, GetParam().args);
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    const auto part = synth_make_xcvr_device(GetParam().shape);
    const auto channel = [&](const char* cell) { return channel_of_cell(output.out, *part, cell); };
    for (const char* cell : {"rx_buf0", "pld_rx0", "tx_buf0", "pld_tx0"}) EXPECT_EQ(channel(cell), "0/3") << cell;
    // The second channel's blocks, wherever the placer puts them, stand together.
    EXPECT_NE(channel("rx_buf1"), "");
    EXPECT_EQ(channel("pld_rx1"), channel("rx_buf1"));
    EXPECT_NE(channel("tx_buf1"), "");
    EXPECT_EQ(channel("pld_tx1"), channel("tx_buf1"));
}

// A ZE PLL reaches every quad of a strip of four: on the example's own part its one TX PLL clocks the TX
// channel on channel 3 and the second one, wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Examples, HostChannelBlocks,
    ::testing::Values(CHANNEL_CASE{"zb", {.family = SYNTH_XCVR_FAMILY::ZB, .strips = 1, .channels_per_strip = 6}, {}},
                      CHANNEL_CASE{"zc", {.family = SYNTH_XCVR_FAMILY::ZC, .strips = 2, .channels_per_strip = 6}, {}},
                      CHANNEL_CASE{"ze", {.family = SYNTH_XCVR_FAMILY::ZE, .strips = 1, .channels_per_strip = 4}, {}}),
    CASE_NAME());

// A ZE PLL reaches the quads at most three from its own: on a strip of eight quads no PLL reaches both
// the first quad and the last, and a PLL that clocks a pinned channel in each finds no location.
TEST(HostChannelBlocks, APllThatClocksPinnedChannelsInQuadsSevenApartFindsNoLocation) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings("ze",
                                                              "set_location_assignment PIN_tx_serial_ch31 -to tx_pad0\n"
                                                              "set_location_assignment PIN_tx_serial_ch0 -to tx_pad1\n",
                                                              scratch, {"--channels", "32"});
    EXPECT_EQ(output.exit_code, 1) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out,
                         "Error: no legal location for cell tx_pll (ZE_HSSI_PLL_WRAP): of its 11 locations, 6: its "
                         "link with cell tx_buf0 at E3831_940 (pin tx_serial_ch31, assigned) has no route; 5: its link "
                         "with cell tx_buf1 at E3831_65 (pin tx_serial_ch0, assigned) has no route; to place it, "
                         "change the location assignments so that one ZE_HSSI_PLL_WRAP location reaches every cell it "
                         "links"))
        << output.out;
}

}  // namespace

namespace {

// A TX channel wired to its pin through the route a reconfiguration group's pin is found by (the TX
// buffer's TX_PIN_ROUTE into the output buffer, its OBUF_PIN_ROUTE into the pad), the pad pinned: the
// pad's I/O cluster is a transceiver pin's and stands on its pin beside the channel, on ZB and ZC alike.
struct PIN_ROUTE_CASE {
    const char* family;
    const char* tx_adapter;
    const char* tx_buf;
};

void PrintTo(const PIN_ROUTE_CASE& c, std::ostream* out) { *out << c.family; }

class HostPinRoute : public ::testing::TestWithParam<PIN_ROUTE_CASE> {};

TEST_P(HostPinRoute, APinnedTxPadWiredThroughThePinRouteStandsOnItsPin) {
    const PIN_ROUTE_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const std::string design = std::string(R"({"atoms": [
  {"name": "core_src", "type": "CORE_LAB"},
  {"name": "pld_tx", "type": ")") +
                               c.tx_adapter +
                               R"(", "connections": {"PLD_ADAPT_CORE": "core_src.CORE_OUT"}},
  {"name": "tx_buf", "type": ")" +
                               c.tx_buf +
                               R"(", "connections": {"TX_DATA_IN": "pld_tx.PLD_ADAPT_MUX"}},
  {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_PIN_ROUTE"}},
  {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PIN_ROUTE"}}
]})";
    const HOST_OUTPUT output = run_host_in_child(
        {"--family", c.family, "--strips", "1", "--channels", "3", "--design", scratch.write("design.json", design),
         "--settings", scratch.write("settings.vsf", "set_location_assignment PIN_tx_serial_ch1 -to tx_pad\n")},
        scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Info: pad tx_pad on pin tx_serial_ch1 (location assignment, cell tx_buf)"))
        << output.out;
}

INSTANTIATE_TEST_SUITE_P(Families, HostPinRoute,
                         ::testing::Values(PIN_ROUTE_CASE{"ZB", "HSSI_TX_PLD_PCS_IF", "HSSI_PMA_TX_BUF"},
                                           PIN_ROUTE_CASE{"ZC", "HSSI_PLDADAPT_TX", "HSSI_MK2_PMA_TX_BUF"}),
                         CASE_NAME());

}  // namespace
