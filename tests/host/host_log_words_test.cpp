// What a user who wrote a design from examples/README.md reads: each fault is one error, with its reason;
// what follows from an error already said is an Info line beneath it; a line never contradicts the one
// above it; a cell's words say who placed it; and where a rule passes a design over, or a message names
// things otherwise than the design file, a line says so.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WORDS_CASE {
    const char* label;
    std::vector<std::string> args;  // the part, or the example whose design and settings the run takes
    std::string design;             // none when empty
    std::string settings;           // none when empty
    int exit_code;
    std::vector<std::string> lines;                       // whole lines of the log
    std::vector<std::pair<std::string, size_t>> counted;  // lines starting so, and how many
    std::vector<std::string> absent;                      // texts the log does not hold
};

void PrintTo(const WORDS_CASE& c, std::ostream* out) { *out << c.label; }

class HostLogWords : public ::testing::TestWithParam<WORDS_CASE> {};

TEST_P(HostLogWords, SayEachThingOnceAndRightly) {
    const WORDS_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    if (!c.design.empty()) args.insert(args.end(), {"--design", scratch.write("design.json", c.design)});
    if (!c.settings.empty()) args.insert(args.end(), {"--settings", scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    const std::vector<std::string> lines = lines_of(output.out);
    for (const std::string& line : c.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << output.out;
    for (const auto& [start, times] : c.counted) {
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
        EXPECT_EQ(static_cast<size_t>(count), times) << start << "\n" << output.out;
    }
    for (const std::string& text : c.absent) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

// Receive channels of a pad, an input buffer and an RX buffer, suffixed a and b.
const char* const TWO_RECEIVERS = R"({"atoms": [
  {"name": "rx_pad_a", "type": "IO_PAD"},
  {"name": "rx_ibuf_a", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad_a.PAD_OUT"}},
  {"name": "rx_buf_a", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf_a.IBUF_DATA_OUT"}},
  {"name": "rx_pad_b", "type": "IO_PAD"},
  {"name": "rx_ibuf_b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad_b.PAD_OUT"}},
  {"name": "rx_buf_b", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf_b.IBUF_DATA_OUT"}}
]})";

const char* const TWO_VOLTAGES_ONE_RAIL =
    "Error: the assignment of pin rx_serial_ch6 to pad rx_pad_b cannot be honoured: location E3374_435 is not legal "
    "for cell rx_buf_b: it needs VCCR_GXB at 1120 mV, and rail VCCR_GXB_L, which feeds tiles y4430c_L0 and "
    "y4430c_L1, runs at 1030 mV for cell rx_buf_a at E3374_73 (pin rx_serial_ch0, assigned); one rail runs every "
    "block it feeds at one voltage (assign them one, or pin one on a tile of another rail)";

// The zb_floorplan design with an fPLL that clocks a TX CGB of each clock's group, which the floorplan puts on
// two strips: no fPLL block reaches both.
std::string fpll_between_two_groups() {
    std::string design = read_text(host_source_dir() / "examples" / "zb_floorplan" / "design.json");
    for (const char* cgb : {"tx_cgb_a0", "tx_cgb_b0"}) {
        const std::string name =
            std::string(R"("name": ")") + cgb + R"(", "type": "HSSI_PMA_TX_CGB", "connections": {)";
        const size_t at = design.find(name);
        if (at == std::string::npos) return "";
        design.insert(at + name.size(), R"("TX_CGB_CLOCK[1]": "fpll.PLL_CLOCK", )");
    }
    design.insert(design.find("\"atoms\": [") + 10, R"({"name": "fpll", "type": "HSSI_CMU_FPLL"},)");
    return design;
}

// A driver of `count` loads, each load one atom of `load_type` on its input `input`, with a TX buffer behind
// each load unless `tx_buf_type` is empty.
std::string loads_of(const std::string& driver, const std::string& driver_type, const std::string& output, int count,
                     const std::string& load_type, const std::string& input, const std::string& tx_buf_type) {
    std::string design = R"({"atoms": [{"name": ")" + driver + R"(", "type": ")" + driver_type + "\"}";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        design += R"(, {"name": "load)" + n + R"(", "type": ")" + load_type + R"(", "connections": {")" + input +
                  R"(": ")" + driver + "." + output + "\"}}";
        if (!tx_buf_type.empty())
            design += R"(, {"name": "tx)" + n + R"(", "type": ")" + tx_buf_type +
                      R"(", "connections": {"TX_CGB_CLOCK_IN": "load)" + n + ".CGB_CLOCK\"}}";
    }
    return design + "]}";
}

// Two TX channels, pins and all, on one LC PLL without a reference clock.
const char* const PLL_OF_TWO_CHANNELS = R"({"atoms": [
  {"name": "pll", "type": "HSSI_LC_PLL"},
  {"name": "cgb_a", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "tx_a", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_a.CGB_CLOCK"}},
  {"name": "tx_obuf_a", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_a.TX_DATA_OUT"}},
  {"name": "tx_pad_a", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf_a.OBUF_PAD_OUT"}},
  {"name": "cgb_b", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "pll.PLL_CLOCK"}},
  {"name": "tx_b", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "cgb_b.CGB_CLOCK"}},
  {"name": "tx_obuf_b", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_b.TX_DATA_OUT"}},
  {"name": "tx_pad_b", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf_b.OBUF_PAD_OUT"}}
]})";

// The zb_reconfig_group design with its TX pin wired through the usual channel's ports.
std::string group_pin_through_the_usual_ports() {
    std::string design = read_text(host_source_dir() / "examples" / "zb_reconfig_group" / "design.json");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"tx_buf0.TX_PIN_ROUTE", "tx_buf0.TX_DATA_OUT"},
                                   {"tx_obuf0.OBUF_PIN_ROUTE", "tx_obuf0.OBUF_PAD_OUT"}}) {
        const size_t at = design.find(from);
        if (at == std::string::npos) return "";
        design.replace(at, from.size(), to);
    }
    return design;
}

const std::vector<std::string> ZB_1X3 = {"--family", "ZB", "--strips", "1", "--channels", "3"};

INSTANTIATE_TEST_SUITE_P(
    Table, HostLogWords,
    ::testing::Values(
        // The README's two voltages on one side: the one error it shows; the pad stays bound to its pin (the
        // placer's propagation put it there), so its channel finds no location, and the summary says why the
        // placement failed.
        WORDS_CASE{"two voltages on one rail are one error",
                   {"--family", "ZB", "--strips", "3", "--channels", "3"},
                   TWO_RECEIVERS,
                   "set_location_assignment PIN_rx_serial_ch0 -to rx_pad_a\n"
                   "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_03V -to rx_buf_a\n"
                   "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_12V -to rx_buf_b\n"
                   "set_location_assignment PIN_rx_serial_ch6 -to rx_pad_b\n",
                   1,
                   {TWO_VOLTAGES_ONE_RAIL,
                    "Info: pad rx_pad_b: no pin (assigned to pin rx_serial_ch6, but left unplaced: its cluster "
                    "HSSI_RX_CHANNEL_CLUSTER_1 found no location)",
                    "  placement                                FAILED: 11 of 16 cells placed, 1 assignment not "
                    "honoured"},
                   {{"Error", 1}},
                   {"the placer put the pad"}},
        // The same with the zb example's duplex channels: the cluster of the refused pin then finds no
        // location, which follows from the error.
        WORDS_CASE{"the cluster of a refused pin is no second error",
                   {"--example", "zb", "--strips", "3", "--channels", "3"},
                   "",
                   "set_location_assignment PIN_rx_serial_ch0 -to rx_pad0\n"
                   "set_location_assignment PIN_rx_serial_ch6 -to rx_pad1\n"
                   "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_03V -to rx_buf0\n"
                   "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1_12V -to rx_buf1\n",
                   1,
                   {},
                   {{"Error", 1},
                    {"Info: with the assignment above not honoured, no legal location for cell "
                     "HSSI_RX_CHANNEL_CLUSTER_1 (HSSI_RX_CHANNEL_CLUSTER, holding rx_pad1",
                     1}},
                   {}},
        // A master CGB assigned to strip 2 with its channels' pins on strip 3: each refused pin says why.
        WORDS_CASE{"a pin outside the module's region says so",
                   {"--example", "zb_floorplan", "--strips", "4"},
                   "",
                   "set_location_assignment PIN_tx_serial_ch9 -to tx_pad_b0\n"
                   "set_location_assignment PIN_tx_serial_ch10 -to tx_pad_b1\n"
                   "set_location_assignment PIN_tx_serial_ch11 -to tx_pad_b2\n"
                   "set_location_assignment E3495_563 -to master_cgb_b\n",
                   1,
                   {"Error: the assignment of pin tx_serial_ch9 to pad tx_pad_b0 cannot be honoured: location "
                    "E3376_608 is not legal for cell tx_buf_b0: it lies outside the region constraint X0_Y0 to "
                    "X10_Y10000 of its cluster HSSI_TX_CHANNEL_CLUSTER_3, which the module set before placement"},
                   {{"Error", 3}, {"  placement                                FAILED: ", 1}},
                   {"is not legal for cell tx_buf_b1\n", "is not legal for cell tx_buf_b2\n"}},
        // The fPLL's links end on TX CGBs in clusters the floorplan placed, not on the placer's choices.
        WORDS_CASE{"a member of a cluster the module placed",
                   {"--example", "zb_floorplan"},
                   fpll_between_two_groups(),
                   "",
                   1,
                   {},
                   {{"Error: no legal location for cell fpll (HSSI_CMU_FPLL): of its 2 locations, 1: its link with "
                     "cell tx_cgb_b0 at E3377_171 (in cluster HSSI_TX_CHANNEL_CLUSTER_3, which the module placed "
                     "before placement) has no route",
                     1}},
                   {"(the placer's choice)"}},
        // Twenty-nine ZE channels on one PLL of a strip of eight quads, and thirteen bonded ZB channels on one
        // master CGB of strips of twelve channels: the driver reaches too few, and the error says no assignment helps,
        // as the line beneath it does.
        WORDS_CASE{
            "a ZE PLL of twenty-nine channels",
            {"--family", "ZE", "--strips", "1", "--channels", "32"},
            loads_of("pll", "ZE_HSSI_PLL_WRAP", "PLL_CLOCK", 29, "ZE_XCVRIF_1CH", "TX_CGB_CLOCK_IN", ""),
            "",
            1,
            {"Info: each ZE_HSSI_PLL_WRAP's PLL_CLOCK reaches the TX_CGB_CLOCK_IN of 28 ZE_XCVRIF_1CHs on "
             "the device, but pll.PLL_CLOCK drives 29: load0, load1, load10, load11, load12, load13, load14, load15, "
             "load16, load17, load18, load19, load2, load20, load21, load22, load23, load24, load25, load26, load27, "
             "load28, load3, load4, load5, load6, load7, load8 and load9; no placement links them all, "
             "whatever the location assignments"},
            {{"Error: no legal location for cell pll (ZE_HSSI_PLL_WRAP): of its 11 locations, 3: its "
              "PLL_CLOCK[0] reaches 16 ZE_XCVRIF_1CH locations, fewer than the 29 cells of that type it drives",
              1}},
            {"change the location assignments"}},
        WORDS_CASE{
            "a ZB master CGB of thirteen channels",
            {"--family", "ZB", "--strips", "2", "--channels", "12"},
            loads_of("mcgb", "HSSI_PMA_CGB_MASTER", "CGB_CLOCK", 13, "HSSI_PMA_TX_CGB", "TX_CGB_BONDING",
                     "HSSI_PMA_TX_BUF"),
            "",
            1,
            {},
            {{"Error: no legal location for cell mcgb (HSSI_PMA_CGB_MASTER): ", 1},
             {"Info: each HSSI_PMA_CGB_MASTER's CGB_CLOCK reaches the TX_CGB_BONDING of 12 HSSI_PMA_TX_CGBs", 1}},
            {"change the location assignments"}},
        // The rule reads each TX channel's PLLs: a PLL of two channels is warned of twice, as the README says.
        WORDS_CASE{"a PLL of two TX channels without a reference clock",
                   {"--family", "ZB", "--strips", "1", "--channels", "6"},
                   PLL_OF_TWO_CHANNELS,
                   "",
                   0,
                   {},
                   {{"Warning (17838): TX PLL < pll > requires an associated reference clock pin. Connect a reference "
                     "clock pin to the TX PLL.",
                     2}},
                   {}},
        WORDS_CASE{"an interface without its basic type on an LC PLL",
                   ZB_1X3,
                   R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM_IF"},
  {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}}
]})",
                   "",
                   0,
                   {"Warning: design: ksmm (HSSI_KSMM_IF) has no basic type, so the plug-in's rules take it for no "
                    "reconfiguration interface and pass over the PLL pll (HSSI_LC_PLL) it reconfigures: with "
                    "\"basic_type\": 101 (102, 103) they read it, and a PLL it reconfigures takes its reference "
                    "clock from a multiplexer it reconfigures too (Error (16073))"},
                   {},
                   {}},
        WORDS_CASE{"a group's TX pin wired through the usual channel's ports",
                   {"--example", "zb_reconfig_group"},
                   group_pin_through_the_usual_ports(),
                   "",
                   0,
                   {"Warning (11947): Only one XCVR_RECONFIG_GROUP \"ch0_group\" .vsf setting for interface instance "
                    "\"ksmm_rx\". Check .vsf setting's validity.",
                    "Info: Warning (11947) counts the interfaces whose group the plug-in read; the settings give the "
                    "group to tx_pad0 as well, which it did not count: it reads the group of an interface of basic "
                    "type 101 to 103 that reconfigures one kind of block, given to the interface, to the CDR PLL it "
                    "reconfigures or to a pin on the route from it, every atom on the way of its basic type (an RX "
                    "buffer's RX_DATA_IN from an input buffer's IBUF_DATA_OUT, its IBUF_PAD_IN from the pad; a TX "
                    "buffer's TX_PIN_ROUTE into an output buffer, its OBUF_PIN_ROUTE into the pad)"},
                   {},
                   {}},
        WORDS_CASE{"a hard IP's reset from core logic",
                   ZB_1X3,
                   R"({"atoms": [
  {"name": "core", "type": "CORE_LAB"},
  {"name": "hip", "type": "HSSI_PCIE_HIP", "basic_type": 313, "connections": {"HIP_PERST": "core.CORE_OUT"}}
]})",
                   "",
                   1,
                   {"Error (18105): Port pin_perst of PCI Express hard IP block hip is not connected to a top-level "
                    "pin. Connect the pin_perst port to a top-level pin.",
                    "Info: Error (18105)'s port pin_perst is the hard IP's input a design file names HIP_PERST: drive "
                    "it from the IBUF_DATA_OUT of an IO_INPUT_BUFFER whose pad is a pin of the design (the reset pin, "
                    "PIN_perst_n_<s>)"},
                   {},
                   {}}),
    CASE_NAME());

}  // namespace
