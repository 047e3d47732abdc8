// The design reader's rules, read in this process on a generated part of each family: a design the
// plug-in's rules would stop on without a user's message is refused with one line naming the atom, the
// port and why; a design the plug-in's rules let through, or refuse with a message of their own, is read.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace {

struct RULE_CASE {
    const char* label;
    SYNTH_XCVR_FAMILY family;
    std::string design;
    std::string error;  // after "design: "; empty: the design is read
};

void PrintTo(const RULE_CASE& c, std::ostream* out) { *out << c.label; }

std::string read_error(SYNTH_XCVR_FAMILY family, const std::string& text) {
    const std::unique_ptr<SYNTH_XCVR_DEVICE> part = synth_make_xcvr_device({.family = family, .channels_per_strip = 3});
    part->make_current();
    const char* tags[] = {"ZB", "ZC", "ZE"};
    try {
        host_parse_design(text, "design", "design", {&part->device.device(), tags[static_cast<int>(family)], ""});
    } catch (const HOST_INPUT_ERROR& e) {
        return e.what();
    }
    return "";
}

class HostDesignRules : public ::testing::TestWithParam<RULE_CASE> {};

TEST_P(HostDesignRules, RefuseOnlyWhatThePluginCannotReport) {
    const RULE_CASE& c = GetParam();
    EXPECT_EQ(read_error(c.family, c.design), c.error.empty() ? "" : "design: " + c.error);
}

// A KSMM interface that reconfigures a PLL and a channel.
std::string mixed_interface(const char* type, const char* fields, const char* pll, const char* tx_buf) {
    return std::string(R"({"atoms": [{"name": "ksmm", "type": ")") + type + "\"" + fields +
           R"(}, {"name": "pll", "type": ")" + pll + R"(", "connections": {"KSMM": "ksmm.KSMM"}},
  {"name": "tx_buf", "type": ")" +
           tx_buf + R"(", "connections": {"KSMM": "ksmm.KSMM"}}]})";
}
const std::string ZB_MIXED_INTERFACE =
    mixed_interface("HSSI_KSMM_IF", R"(, "basic_type": 101)", "HSSI_LC_PLL", "HSSI_PMA_TX_BUF");
const std::string ZB_READ_ONLY_MIXED_INTERFACE =
    mixed_interface("HSSI_KSMM_IF", R"(, "basic_type": 101, "modifiable": false)", "HSSI_LC_PLL", "HSSI_PMA_TX_BUF");
const std::string ZE_MIXED_INTERFACE =
    mixed_interface("HSSI_KSMM2_IF", R"(, "basic_type": 103)", "ZE_HSSI_PLL_WRAP", "ZE_XCVRIF_1CH");
const std::string ZE_UNTYPED_MIXED_INTERFACE =
    mixed_interface("HSSI_KSMM2_IF", "", "ZE_HSSI_PLL_WRAP", "ZE_XCVRIF_1CH");

// A TX CGB whose fPLL clock comes in on `input` (the fPLL's clock line reaches TX_CGB_CLOCK[1] only).
std::string fpll_into_tx_cgb(const char* input, bool modifiable) {
    return std::string(R"({"atoms": [{"name": "fpll", "type": "HSSI_CMU_FPLL"},
  {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {")") +
           input + R"(": "fpll.PLL_CLOCK"}, "modifiable": )" + (modifiable ? "true" : "false") + "}]}";
}
const std::string READ_ONLY_ROTATION =
    "atom \"tx_cgb\": input TX_CGB_CLOCK of an atom that may not be modified (\"modifiable\": false) takes "
    "\"fpll.PLL_CLOCK\", which reaches TX_CGB_CLOCK[1] of \"HSSI_PMA_TX_CGB\" on the device and not this input: the "
    "plug-in would have to rotate the inputs of a read-only atom after placement";

// A TX CGB taking the fPLL's `output` on its fPLL input, read-only; `other` a second, modifiable TX CGB on the
// fPLL's other clock ("" for none).
std::string fpll_output_into_tx_cgb(const char* output, const char* other) {
    std::string design = std::string(R"({"atoms": [{"name": "fpll", "type": "HSSI_CMU_FPLL"},
  {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK[1]": "fpll.)") +
                         output + R"("}, "modifiable": false})";
    if (*other != '\0')
        design +=
            std::string(
                R"(, {"name": "tx_cgb_b", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK[1]": "fpll.)") +
            other + "\"}}";
    return design + "]}";
}
// The rotation: the router takes the fPLL's clock group in order, so PLL_CLOCK[1] alone goes out on PLL_CLOCK.
std::string rotated_read_only_load(const char* atom, const char* driver) {
    return std::string("atom \"") + atom +
           "\": input TX_CGB_CLOCK[1] of an atom that may not be modified (\"modifiable\": "
           "false) takes \"" +
           driver +
           ".PLL_CLOCK[1]\", a port of a rotation group of \"HSSI_CMU_FPLL\" (PLL_CLOCK and "
           "PLL_CLOCK[1]): the router takes the group's free ports in order and routes this net from \"" +
           driver +
           ".PLL_CLOCK\", and the plug-in would have to move the read-only atom's input there after placement; take "
           "the net from \"" +
           driver + ".PLL_CLOCK\"";
}
std::string zb_example_with_read_only(const char* atom) {
    std::string design = read_text(host_source_dir() / "examples" / "zb" / "design.json");
    const std::string name = std::string(R"("name": ")") + atom + "\"";
    const size_t at = design.find(name);
    if (at != std::string::npos) design.insert(at + name.size(), R"(, "modifiable": false)");
    return design;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostDesignRules,
    ::testing::Values(
        // Every bit is a bit of the port: a wire from a bit the port lacks would pass every check.
        RULE_CASE{"an output bit past its port", SYNTH_XCVR_FAMILY::ZB,
                  R"({"atoms": [{"name": "tx_buf", "type": "HSSI_PMA_TX_BUF"},
  {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "tx_buf.TX_DATA_OUT[3]"}}]})",
                  "atom \"pll\": the source of PLL_REFCLK, \"tx_buf.TX_DATA_OUT[3]\": TX_DATA_OUT of "
                  "\"HSSI_PMA_TX_BUF\" has 1 bit (TX_DATA_OUT)"},
        RULE_CASE{"an input bit past its port", SYNTH_XCVR_FAMILY::ZC,
                  R"({"atoms": [{"name": "pll", "type": "HSSI_ATX_LC_PLL"},
  {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK[2]": "pll.PLL_CLOCK"}}]})",
                  "atom \"tx_cgb\": input TX_CGB_CLOCK[2]: TX_CGB_CLOCK of \"HSSI_PMA_TX_CGB\" has 2 bits "
                  "(TX_CGB_CLOCK[0..1])"},
        RULE_CASE{"a KSMM interface reaching a PLL through a second bit", SYNTH_XCVR_FAMILY::ZB,
                  R"({"atoms": [{"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
  {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM[1]"}},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"KSMM": "ksmm.KSMM"}}]})",
                  "atom \"pll\": the source of KSMM, \"ksmm.KSMM[1]\": KSMM of \"HSSI_KSMM_IF\" has 1 bit (KSMM)"},
        // The ZB and ZC modules tell the kind of a modifiable interface of basic type 101 to 103 and stop on
        // a mixed one; the ZE module never asks, nor do the others about another atom.
        RULE_CASE{"a mixed interface on ZB", SYNTH_XCVR_FAMILY::ZB, ZB_MIXED_INTERFACE,
                  "atom \"ksmm\": a reconfiguration interface (basic type 101) reconfigures a PLL's clocking (an LC "
                  "PLL or a master CGB) or channels (TX and RX channels, CDR PLLs), not both, but its KSMM output "
                  "drives \"pll\" (HSSI_LC_PLL) and \"tx_buf\" (HSSI_PMA_TX_BUF)"},
        RULE_CASE{"a mixed interface on ZE", SYNTH_XCVR_FAMILY::ZE, ZE_MIXED_INTERFACE, ""},
        RULE_CASE{"a mixed interface of no basic type on ZE", SYNTH_XCVR_FAMILY::ZE, ZE_UNTYPED_MIXED_INTERFACE, ""},
        RULE_CASE{"a read-only mixed interface", SYNTH_XCVR_FAMILY::ZB, ZB_READ_ONLY_MIXED_INTERFACE, ""},
        // A read-only atom's inputs cannot be rotated: its driver must reach the very input it takes.
        RULE_CASE{"a read-only TX CGB taking its fPLL on the LC PLL's input on ZB", SYNTH_XCVR_FAMILY::ZB,
                  fpll_into_tx_cgb("TX_CGB_CLOCK", false), READ_ONLY_ROTATION},
        RULE_CASE{"a read-only TX CGB taking its fPLL on the LC PLL's input on ZC", SYNTH_XCVR_FAMILY::ZC,
                  fpll_into_tx_cgb("TX_CGB_CLOCK[0]", false), READ_ONLY_ROTATION},
        RULE_CASE{"a read-only TX CGB taking its fPLL on the fPLL's input", SYNTH_XCVR_FAMILY::ZB,
                  fpll_into_tx_cgb("TX_CGB_CLOCK[1]", false), ""},
        RULE_CASE{"a modifiable TX CGB taking its fPLL on the LC PLL's input", SYNTH_XCVR_FAMILY::ZB,
                  fpll_into_tx_cgb("TX_CGB_CLOCK", true), ""},
        // Nor can its inputs follow an output the router takes from another port of a rotation group.
        RULE_CASE{"a read-only TX CGB on the fPLL's second clock alone on ZB", SYNTH_XCVR_FAMILY::ZB,
                  fpll_output_into_tx_cgb("PLL_CLOCK[1]", ""), rotated_read_only_load("tx_cgb", "fpll")},
        RULE_CASE{"a read-only TX CGB on the fPLL's second clock alone on ZC", SYNTH_XCVR_FAMILY::ZC,
                  fpll_output_into_tx_cgb("PLL_CLOCK[1]", ""), rotated_read_only_load("tx_cgb", "fpll")},
        RULE_CASE{"the zb example's read-only TX CGB on the fPLL's second clock", SYNTH_XCVR_FAMILY::ZB,
                  zb_example_with_read_only("tx_cgb1"), rotated_read_only_load("tx_cgb1", "tx_fpll")},
        RULE_CASE{"a read-only TX CGB on the fPLL's first clock", SYNTH_XCVR_FAMILY::ZB,
                  fpll_output_into_tx_cgb("PLL_CLOCK", ""), ""},
        RULE_CASE{"a read-only TX CGB on the fPLL's second clock beside its first", SYNTH_XCVR_FAMILY::ZB,
                  fpll_output_into_tx_cgb("PLL_CLOCK[1]", "PLL_CLOCK"), ""}),
    CASE_NAME());

}  // namespace
