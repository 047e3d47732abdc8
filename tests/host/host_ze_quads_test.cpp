// The ZE rules about quads in whole runs on a part of two shorelines of two quads each: banks powered down
// together only in a legal group of the part's table, reset sequencers tied to the shoreline of the pins
// behind their quads, and analog parameters of the serdes behind a pin.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace host_ze_quads_test {

namespace {

// One run of the host in this table: the command line, the design and settings written to files
// for it, and what the log must and must not show. Both directions matter: a rule that reports its
// error but still does its work fails on `absent`, and one that quietly does nothing fails on
// `lines`.
struct QUAD_CASE {
    const char* label;
    std::vector<std::string> args;
    std::string design;  // the atoms, without the brackets around them
    // May be empty, as in the case of two sequencers on one shoreline's part; the file is then
    // still written and passed.
    std::string settings;
    // 1 in the cases that expect an "Error" line, 0 in the others. The 24432 warnings leave it at
    // 0.
    int exit_code;
    std::vector<std::string> lines;   // whole lines of the log
    std::vector<std::string> absent;  // texts the log does not hold
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QUAD_CASE; without it a failing parameter would be printed as raw bytes.
void PrintTo(const QUAD_CASE& c, std::ostream* out) { *out << c.label; }

class HostZeQuads : public ::testing::TestWithParam<QUAD_CASE> {};

// Builds the two input files from the case, runs the host once and compares its exit code and log.
// The checks are EXPECTs, so a wrong exit code does not hide which log lines differ.
TEST_P(HostZeQuads, FollowTheRuleOfThePart) {
    const QUAD_CASE& c = GetParam();
    // Holds the design and settings files as well as the run's folder, so it is declared before
    // the run and lives until the checks are done.
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    // The case gives only the atoms, so the enclosing object and array are added here. A trailing
    // comma in `c.design` would stand right before the closing bracket and break the JSON, which
    // is why the designs pass through design_of.
    args.insert(args.end(), {"--design", scratch.write("design.json", "{\"atoms\": [" + c.design + "]}"), "--settings",
                             scratch.write("settings.vsf", c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    // Errors and warnings are looked for in the standard output too; the error stream is only
    // shown when the exit code is wrong.
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    // A plain substring search, so a fragment such as "Error" rules out every message that
    // contains it.
    for (const std::string& text : c.absent) EXPECT_EQ(output.out.find(text), std::string::npos) << text;
}

// Eight channels to a shoreline make two quads of four. In the table, channels 0 and 4 therefore
// fall in banks 1A and 1B of the first shoreline, and channel 8 is the first of the second one.
const std::vector<std::string> TWO_SHORELINES = {"--family", "ZE", "--strips", "2", "--channels", "8"};
const std::vector<std::string> ONE_SHORELINE = {"--family", "ZE", "--strips", "1", "--channels", "8"};

// One element of the design's atom list. `connections` is the inside of a JSON object, already
// quoted, as "input port": "atom.output port" pairs; when empty, the key is left out. The text
// ends in a comma and a newline so that calls can be joined with +, and design_of takes the last
// pair off. Nothing is escaped, so names must not hold quotes or backslashes.
std::string atom(const std::string& name, const std::string& type, const std::string& connections = "") {
    return "{\"name\": \"" + name + "\", \"type\": \"" + type + "\"" +
           (connections.empty() ? "" : ", \"connections\": {" + connections + "}") + "},\n";
}

// Quad n of the instance `p` ("" or "seq_a|"), whose serdes takes the receive pin of pad rx_pad<n>.
std::string quad_with_pin(const std::string& p, const std::string& n) {
    // The serdes is the meeting point: one input leads through the ingress to the quad's clock
    // output, the other through the input buffer to the pad. That chain is what lets a pin
    // assignment on the pad reach the quad. The prefix goes on both the names and the references
    // to them, so two instances stay unconnected. It also names the sequencer in messages:
    // "seq_b|" gives "seq_b", while an empty prefix leaves the gap seen in "reset sequencer ."
    // below.
    return atom(p + "quad" + n, "ZE_KORA_S") +
           atom(p + "ingress" + n, "ZE_KORA_INGRESS",
                "\"SCLK_IN\": \"" + p + "quad" + n + ".DB_OPORT_KORA_SCLK_MUX\"") +
           atom(p + "serdes" + n, "IPKORATOP_YXTOP_WRAP",
                "\"DB_IPORT_VORLANE_CONNECTION_TO_SERDES\": \"" + p + "ingress" + n +
                    ".DB_OPORT_VORLANE_CONNECTION_TO_SERDES\", \"DB_IPORT_IKORA_XIA_RX_P_L0_YX\": \"" + p + "rx_ibuf" +
                    n + ".IBUF_DATA_OUT\"") +
           atom(p + "rx_pad" + n, "IO_PAD") +
           atom(p + "rx_ibuf" + n, "IO_INPUT_BUFFER", "\"IBUF_PAD_IN\": \"" + p + "rx_pad" + n + ".PAD_OUT\"") +
           atom(p + "rx_buf" + n, "ZE_HSSI_FEC_INGRESS", "\"RX_DATA_IN\": \"" + p + "rx_ibuf" + n + ".IBUF_DATA_OUT\"");
}

// Drops the two characters ",\n" that atom puts after the last element. The argument must end in
// an atom's text; anything else would lose two characters of its own.
std::string design_of(std::string atoms) { return atoms.substr(0, atoms.size() - 2); }

// Ties a pad to the receive pin of a channel counted across the whole part, not within its
// shoreline: with eight channels each, channel 8 is on shoreline 1.
std::string pin(const std::string& pad, int channel) {
    return "set_location_assignment PIN_rx_serial_ch" + std::to_string(channel) + " -to " + pad + "\n";
}

// The target is the pad's name, not the pin, so the bank is known only through a pin assignment
// for the same pad. The power-down cases therefore write both lines.
std::string preserve(const std::string& pad, const char* on_off) {
    return std::string("set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ") + on_off + " -to " + pad + "\n";
}

// A quad and two spare pads.
const std::string SPARE_PADS =
    design_of(atom("quad0", "ZE_KORA_S") + atom("pad_a", "IO_PAD") + atom("pad_b", "IO_PAD"));

// The serdes behind a receive pin along the analog-parameter rule's path, and its KORA ingress.
const std::string ANALOG_PATH = design_of(
    "{\"name\": \"rx_pad\", \"type\": \"IO_PAD\", \"basic_type\": 205},\n" +
    atom("rx_ibuf", "IO_INPUT_BUFFER", "\"IBUF_PAD_IN\": \"rx_pad.PIN_TO_BUFFER\"") +
    atom("rx_buf", "ZE_HSSI_FEC_INGRESS",
         "\"RX_DATA_IN\": \"rx_ibuf.IBUF_DATA_OUT\", \"RX_BUFFER_IN\": \"rx_ibuf.BUFFER_TO_CHANNEL\"") +
    atom("ingress", "ZE_KORA_INGRESS") +
    atom("serdes", "IPKORATOP_YXTOP_WRAP",
         "\"DB_IPORT_IKORA_XIA_RX_P_L0_YX\": \"rx_buf.CHANNEL_TO_SERDES\", \"DB_IPORT_VORLANE_CONNECTION_TO_SERDES\": "
         "\"ingress.DB_OPORT_VORLANE_CONNECTION_TO_SERDES\""));

// `value` may hold several NAME=value pairs separated by semicolons. The assignment targets the
// pad, yet the parameters end up on atoms behind it: RX_ADAPTATION_MODE on the ingress, the other
// two on the serdes.
std::string analog(const char* value) {
    return pin("rx_pad", 0) + "set_instance_assignment -name HSSI_PARAMETER \"" + value + "\" -to rx_pad\n";
}

// The whole warning for one bank, since `lines` are matched as full lines. Each bank powered down
// has its own, naming the pad whose assignment did it.
std::string disabled(const char* bank, const char* pad) {
    return std::string("Warning (24432): Preservation of VXT Transceiver channels in bank '") + bank +
           "' has been disabled using the VSF assignment(s) 'set_instance_assignment -name "
           "PRESERVE_UNUSED_XCVR_CHANNEL OFF -to " +
           pad +
           "'. The performance of these transceivers will degrade with time and you might not be able to use them "
           "in the future. If this is intended, the critical warning can be eliminated using the VSF assignment "
           "'set_global_assignment -name MESSAGE_DISABLE 24432'.";
}

// `assignment` is the single offending pair, not the full list given to analog, so one setting
// with two bad pairs gives two errors. `target` depends on how far the pair got: an unknown name
// is reported against the pad, rx_pad, while a known name with a bad value is reported against the
// atom that owns the parameter, here serdes.
std::string invalid(const char* assignment, const char* target, const char* what) {
    return std::string("Error (24239): Project contains the VSF instance assignment \"set_instance_assignment "
                       "HSSI_PARAMETER \"") +
           assignment + "\" -to rx_pad\". This assignment targeted for setting analog parameter on Transceiver pins (" +
           target + ") is invalid since " + what +
           " does not exist. Refer to the Tovira 5 transceiver User Guide for valid parameters and assignments.";
}

// The cases go from bank power-down through sequencer placement to analog parameters. Atoms with
// no prefix count as one sequencer however many quads they have, which is how three quads can be
// too many for a shoreline of two; the prefixes "seq_a|" and "seq_b|" make two sequencers.
INSTANTIATE_TEST_SUITE_P(
    Table, HostZeQuads,
    ::testing::Values(
        // The part's table lets a shoreline power down its last banks: 1B, or 1A with 1B. (A bank both powered
        // down and kept on is HostExamples' BankBothDownAndOn.)
        QUAD_CASE{"a legal group powers its banks down",
                  TWO_SHORELINES,
                  SPARE_PADS,
                  pin("pad_a", 0) + preserve("pad_a", "OFF") + pin("pad_b", 4) + preserve("pad_b", "OFF"),
                  0,
                  {disabled("1A", "pad_a"), disabled("1B", "pad_b"), "  VCCERT_YX_1A     off", "  VCCERT_YX_1B     off",
                   "  VCCERT_YX_4A     900 mV", "  VCCERT_YX_4B     900 mV"},
                  {"Error"}},
        QUAD_CASE{"a first bank alone is no legal group",
                  TWO_SHORELINES,
                  SPARE_PADS,
                  pin("pad_a", 0) + preserve("pad_a", "OFF"),
                  1,
                  {"Error (24426): VSF assignment(s) 'set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF "
                   "-to <pin_name>' illegally powers down HSSI bank 1A together. Pin(s) pad_a refer(s) to bank 1A. "
                   "Remove some of the VSF assignments to ensure the bank groups being powered down together are "
                   "among the legal combinations: 1A and 1B, 1B."},
                  {"Warning (24432)"}},
        // By its size the sequencer would take the left shoreline (the shorelines tie, the smaller x wins).
        QUAD_CASE{"a receive pin ties its quad's sequencer to its shoreline",
                  TWO_SHORELINES,
                  design_of(quad_with_pin("", "0")),
                  pin("rx_pad0", 8),
                  0,
                  {"Info: cell quad0 (ZE_KORA_S) placed at E3830_336 (requires XCVR_SHORELINE_1)"},
                  {"XCVR_SHORELINE_0", "Error"}},
        QUAD_CASE{"more sequencers than shorelines",
                  ONE_SHORELINE,
                  design_of(atom("seq_a|quad", "ZE_KORA_S") + atom("seq_b|quad", "ZE_KORA_S")),
                  "",
                  1,
                  {"Error (24307): The design instantiated 2 reset sequencers, exceeding the device capacity 1."},
                  {}},
        QUAD_CASE{"one sequencer's pins on both shorelines",
                  TWO_SHORELINES,
                  design_of(quad_with_pin("", "0") + quad_with_pin("", "1")),
                  pin("rx_pad0", 0) + pin("rx_pad1", 8),
                  1,
                  {"Error (24308): You have specified location assignments for data or refclk ports that are "
                   "confliting when propagated to reset sequencer ."},
                  {}},
        QUAD_CASE{"two sequencers' pins on one shoreline",
                  TWO_SHORELINES,
                  design_of(quad_with_pin("seq_a|", "0") + quad_with_pin("seq_b|", "1")),
                  pin("seq_a|rx_pad0", 0) + pin("seq_b|rx_pad1", 4),
                  1,
                  {"Error (24321): Location assignments for data/refclk ports are propagated to reset sequencer "
                   "seq_b and constrain the sequencer to an already occupied shoreline."},
                  {}},
        QUAD_CASE{"a sequencer of three quads tied to a shoreline of two",
                  TWO_SHORELINES,
                  design_of(quad_with_pin("", "0") + atom("quad1", "ZE_KORA_S") + atom("quad2", "ZE_KORA_S")),
                  pin("rx_pad0", 8),
                  1,
                  {"Error (24322): Location assignments for data/refclk ports are propagated to reset sequencer  and "
                   "constrain the sequencer to a shoreline with insuffient quads."},
                  {}},
        // Names and enumerated values in any case; a number with leading zeros.
        QUAD_CASE{"analog parameters of the part's table",
                  TWO_SHORELINES,
                  ANALOG_PATH,
                  analog("rx_equalization=high;RX_ADAPTATION_MODE=Adaptive;TX_OUTPUT_SWING=0012"),
                  0,
                  {"Info:   wrote parameters of 2 atoms: ingress (RX_ADAPTATION_MODE = \"ADAPTIVE\"), serdes "
                   "(RX_EQUALIZATION = \"HIGH\", TX_OUTPUT_SWING = 12)"},
                  {"Error"}},
        QUAD_CASE{"an analog parameter the table lacks and a value it does not take",
                  TWO_SHORELINES,
                  ANALOG_PATH,
                  analog("RX_PREEMPHASIS=3;RX_EQUALIZATION=MAXIMUM"),
                  1,
                  {invalid("RX_PREEMPHASIS=3", "rx_pad", "parameter RX_PREEMPHASIS"),
                   invalid("RX_EQUALIZATION=MAXIMUM", "serdes", "parameter value MAXIMUM")},
                  {"wrote parameters"}}),
    CASE_NAME());

}  // namespace

}  // namespace host_ze_quads_test
