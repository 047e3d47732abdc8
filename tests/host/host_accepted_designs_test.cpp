// Designs the reader accepts because the netlist holds them: atoms of the kinds the plug-in reads reach its
// rules (a KSMM interface on a PLL too, and one on a PLL and channels where the plug-in does not tell its
// kind), a user's own PMA_UC block stands in its place, and a channel's blocks linked
// through ports other than the device data's channel link are a design.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace {

// The example's design with `added` after each text of `after` (empty when one is missing).
std::string example_design_with(const char* example, const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string design = read_text(host_source_dir() / "examples" / example / "design.json");
    for (const auto& [after, added] : edits) {
        const size_t at = design.find(after);
        if (at == std::string::npos) return "";
        design.insert(at + after.size(), added);
    }
    return design;
}

std::string zb_design_with_atx_kind(int kind) {
    return example_design_with(
        "zb", {{R"("name": "tx_pll", "type": "HSSI_LC_PLL")", R"(, "basic_type": )" + std::to_string(kind)}});
}

// The example's reconfiguration interface, of basic type 101 (ZB) or 103 (ZE) with `fields`, reconfigures its
// LC PLL too.
std::string design_with_mixed_interface(const char* example, const char* interface_type, const char* fields) {
    return example_design_with(
        example, {{R"("name": "ksmm", "type": ")" + std::string(interface_type) + "\"", fields},
                  {R"("connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE")", R"(, "KSMM": "ksmm.KSMM")"}});
}

const char* const ATX_FPLL_NEIGHBOURS =
    "Warning (18499): FPLL < tx_fpll > are too close to  ATX PLL < tx_pll >. FPLL with VCO frequencies within 50 MHz "
    "of adjacent ATX PLL must be separated by one FPLL. Modify the  FPLL location constraints in the Assignment "
    "Editor to make FPLLs at least one ATX PLL apart.";

struct ACCEPTED_CASE {
    const char* label;
    std::string design;
    std::vector<std::string> args;
    int exit_code;
    std::string line;         // a line of the log
    std::string absent = {};  // a text the log does not hold ("" for none)
};

void PrintTo(const ACCEPTED_CASE& c, std::ostream* out) { *out << c.label; }

class HostAcceptedDesigns : public ::testing::TestWithParam<ACCEPTED_CASE> {};

TEST_P(HostAcceptedDesigns, RunThroughThePluginsRules) {
    const ACCEPTED_CASE& c = GetParam();
    ASSERT_FALSE(c.design.empty());
    HOST_SCRATCH scratch;
    scratch.write("design.json", c.design);
    std::vector<std::string> args = {"--design", "design.json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, c.exit_code) << output.out << output.err;
    EXPECT_EQ(output.out.find("Info: phase post_process_legal_placement\n") != std::string::npos, c.exit_code == 0);
    EXPECT_TRUE(has_line(output.out, c.line)) << c.line << "\n" << output.out;
    if (!c.absent.empty()) {
        EXPECT_EQ(output.out.find(c.absent), std::string::npos) << output.out;
    }
}

const std::vector<std::string> ONE_TRIPLET = {"--family", "ZB", "--strips", "1", "--channels", "3"};

INSTANTIATE_TEST_SUITE_P(
    Table, HostAcceptedDesigns,
    ::testing::Values(
        ACCEPTED_CASE{"an HPS CPU core user on a part without HPS CPU cores",
                      R"({"atoms": [{"name": "hps", "type": "CORE_LAB", "basic_type": 311}]})",
                      {},
                      1,
                      "Error (23410): The current OPN SYNTH_ZB_1001 does not contain any HPS CPU Core. Use a different "
                      "OPN that has HPS CPU Core."},
        ACCEPTED_CASE{"an ATX PLL of kind 119 beside an fPLL of its VCO",
                      zb_design_with_atx_kind(119),
                      {},
                      0,
                      ATX_FPLL_NEIGHBOURS},
        ACCEPTED_CASE{"an ATX PLL of kind 134 beside an fPLL of its VCO",
                      zb_design_with_atx_kind(134),
                      {},
                      0,
                      ATX_FPLL_NEIGHBOURS},
        ACCEPTED_CASE{"an ATX PLL of kind 167 beside an fPLL of its VCO",
                      zb_design_with_atx_kind(167),
                      {},
                      0,
                      ATX_FPLL_NEIGHBOURS},
        // The module inserts a PMA_UC block where the design has none: an untyped one of the user's is one.
        ACCEPTED_CASE{"a PMA_UC block without its basic type", R"({"atoms": [{"name": "uc", "type": "PMA_UC"}]})",
                      ONE_TRIPLET, 0, "Info: cell uc (PMA_UC) placed at E3542_223",
                      "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC"},
        ACCEPTED_CASE{"a PMA_AUX block without its basic type",
                      R"({"atoms": [{"name": "aux", "type": "HSSI_PMA_AUX"}]})", ONE_TRIPLET, 0,
                      "Info: cell aux (HSSI_PMA_AUX) placed at E3372_221", "TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX"},
        // Only the device data's link ports pair a channel's blocks.
        ACCEPTED_CASE{"a TX buffer whose data and PCS data inputs two core-interface adapters drive",
                      R"({"atoms": [
  {"name": "pld_tx0", "type": "HSSI_TX_PLD_PCS_IF"},
  {"name": "pld_tx1", "type": "HSSI_TX_PLD_PCS_IF"},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF",
   "connections": {"TX_DATA_IN": "pld_tx0.PLD_ADAPT_MUX", "TX_PCS_DATA": "pld_tx1.PLD_ADAPT_MUX"}}
]})",
                      {"--tx-deskew"},
                      0,
                      "Result: PASSED"},
        // With the output rotation off, the router keeps every port the netlist names: a read-only load of a
        // rotation group's port (which the reader otherwise refuses) keeps its input.
        ACCEPTED_CASE{"a read-only TX CGB on the fPLL's second clock with the output rotation off",
                      example_design_with("zb", {{R"("name": "tx_cgb1")", R"(, "modifiable": false)"}}),
                      {"--ini", "hssi_disable_oport_rotation=on"},
                      0,
                      "Result: PASSED",
                      "routed tx_fpll"},
        // Only the ZB and ZC modules tell an interface's kind, and only of a modifiable one: the others
        // reach the rules of the module.
        ACCEPTED_CASE{"a ZE interface reconfiguring a PLL and channels",
                      design_with_mixed_interface("ze", "HSSI_KSMM2_IF", R"(, "basic_type": 103)"),
                      {"--family", "ZE", "--strips", "1", "--channels", "4"},
                      0,
                      "Result: PASSED"},
        ACCEPTED_CASE{"a read-only ZB interface reconfiguring a PLL and channels",
                      design_with_mixed_interface("zb", "HSSI_KSMM_IF", R"(, "basic_type": 101, "modifiable": false)"),
                      {},
                      1,
                      "Error (16073): Input port \"DB_IPORT_REFCLK\" of PLL \"tx_pll\" is not connected to a PLL "
                      "REFCLK_MUX. Both PLL and REFCLK_MUX must connect to output port \"KSMM\" of the "
                      "Transceiver Kestin Memory-Mapped Interface \"ksmm\"."},
        // The interface reaches the PLL through the PLL's own KSMM input; the rule names the PLL's reference
        // clock input, which a reconfigured PLL takes from a multiplexer.
        ACCEPTED_CASE{"a KSMM interface of an LC PLL alone",
                      R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
  {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}}
]})",
                      ONE_TRIPLET, 1,
                      "Error (16073): Input port \"DB_IPORT_REFCLK\" of PLL \"pll\" is not connected to a PLL "
                      "REFCLK_MUX. Both PLL and REFCLK_MUX must connect to output port \"KSMM\" of the "
                      "Transceiver Kestin Memory-Mapped Interface \"ksmm\"."}),
    CASE_NAME());

}  // namespace
