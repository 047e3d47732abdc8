// A cell the user assigns a block stands on it, and the floorplan and the placer place the rest around it:
// the floorplan's PLL and master CGB placement, its tile step and the placer take no assigned block and
// move no assigned cell, a group fixed by its assigned clocking gets its other clocking in that bank, and
// a channel the floorplan has no group of (no pin, or a TX CGB clocked by a master CGB's bonding line
// alone) is left to the placer. What the assignments cannot both have is one error naming the assignment.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ASSIGNED_CASE {
    const char* name;
    std::vector<std::string> args;   // the part, and --example when `design` is empty
    std::string design;              // written to design.json when not empty
    std::string settings;            // written to settings.vsf, after the example's own with `example_settings`
    std::vector<std::string> lines;  // lines the log holds
    std::string error;               // the run's one error line; "": the run passes
    const char* example_settings = nullptr;
    // The run takes about half a minute under the sanitizers: a release run only (8 x 126 shows the same).
    bool release_only = false;
};

void PrintTo(const ASSIGNED_CASE& c, std::ostream* out) { *out << c.name; }

struct FAMILY_TYPES {
    const char *divider, *lc_pll, *tx_pld, *tx_buf;
};
const FAMILY_TYPES ZB = {"HSSI_MK_REFCLK_DIVIDER", "HSSI_LC_PLL", "HSSI_TX_PLD_PCS_IF", "HSSI_PMA_TX_BUF"};
const FAMILY_TYPES ZC = {"HSSI_MK3_REFCLK_DIVIDER", "HSSI_ATX_LC_PLL", "HSSI_PLDADAPT_TX", "HSSI_MK2_PMA_TX_BUF"};

std::string atom(const std::string& name, const std::string& type, const std::string& connections = "") {
    return R"({"name": ")" + name + R"(", "type": ")" + type + "\"" +
           (connections.empty() ? "" : R"(, "connections": {)" + connections + "}") + "}";
}

std::string refclk(const FAMILY_TYPES& t) {
    return atom("refclk_pad", "IO_PAD") + ",\n" +
           atom("refclk_ibuf", "IO_INPUT_BUFFER", R"("IBUF_PAD_IN": "refclk_pad.PAD_OUT")") + ",\n" +
           atom("refclk_div", t.divider, R"("REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT")") + ",\n";
}

// TX channel i with its pin's atoms, its TX CGB's inputs as given.
std::string tx_channel(const FAMILY_TYPES& t, int i, const std::string& cgb_inputs) {
    const std::string n = std::to_string(i);
    return atom("core_src" + n, "CORE_LAB") + ",\n" +
           atom("pld_tx" + n, t.tx_pld, R"("PLD_ADAPT_CORE": "core_src)" + n + R"(.CORE_OUT")") + ",\n" +
           atom("tx_cgb" + n, "HSSI_PMA_TX_CGB", cgb_inputs) + ",\n" +
           atom("tx_buf" + n, t.tx_buf,
                R"("TX_DATA_IN": "pld_tx)" + n + R"(.PLD_ADAPT_MUX", "TX_CGB_CLOCK_IN": "tx_cgb)" + n +
                    R"(.CGB_CLOCK")") +
           ",\n" + atom("tx_obuf" + n, "IO_OUTPUT_BUFFER", R"("OBUF_DATA_IN": "tx_buf)" + n + R"(.TX_DATA_OUT")") +
           ",\n" + atom("tx_pad" + n, "IO_PAD", R"("PAD_IN": "tx_obuf)" + n + R"(.OBUF_PAD_OUT")");
}

// One TX channel on an LC PLL with a reference clock, the PLL with a master CGB or not; `more` adds atoms.
std::string tx_on_lc_pll(const FAMILY_TYPES& t, bool master_cgb, const std::string& more = "") {
    const std::string cgb = master_cgb ? R"("TX_CGB_CLOCK": "pll.PLL_CLOCK", "TX_CGB_BONDING": "mcgb.CGB_CLOCK")"
                                       : R"("TX_CGB_CLOCK": "pll.PLL_CLOCK")";
    return "{\"atoms\": [\n" + refclk(t) + atom("pll", t.lc_pll, R"("PLL_REFCLK": "refclk_div.REFCLK_CORE")") + ",\n" +
           (master_cgb ? atom("mcgb", "HSSI_PMA_CGB_MASTER", R"("MASTER_CGB_CLOCK": "pll.PLL_CLOCK")") + ",\n" : "") +
           more + tx_channel(t, 0, cgb) + "]}";
}

// Three TX channels bonded through a master CGB whose TX CGBs take its bonding clock alone.
std::string bonded_through_the_master_cgb() {
    std::string design = "{\"atoms\": [\n" + refclk(ZB) +
                         atom("pll", "HSSI_LC_PLL", R"("PLL_REFCLK": "refclk_div.REFCLK_CORE")") + ",\n" +
                         atom("mcgbb", "HSSI_PMA_CGB_MASTER", R"("MASTER_CGB_CLOCK": "pll.PLL_CLOCK")");
    for (int i = 0; i < 3; ++i) design += ",\n" + tx_channel(ZB, i, R"("TX_CGB_BONDING": "mcgbb.CGB_CLOCK")");
    return design + "]}";
}

// An fPLL with a reference clock clocking a TX CGB and TX buffer that have no pin.
std::string fpll_channel_without_a_pin() {
    return "{\"atoms\": [\n" + refclk(ZB) + atom("fpll", "HSSI_CMU_FPLL", R"("PLL_REFCLK": "refclk_div.REFCLK_CORE")") +
           ",\n" + atom("tx_cgb", "HSSI_PMA_TX_CGB", R"("TX_CGB_CLOCK[1]": "fpll.PLL_CLOCK[1]")") + ",\n" +
           atom("tx_buf", "HSSI_PMA_TX_BUF", R"("TX_CGB_CLOCK_IN": "tx_cgb.CGB_CLOCK")") + "]}";
}

const std::string REFCLK_STANDARD =
    "set_instance_assignment -name IO_STANDARD \"HIGH SPEED DIFFERENTIAL I/O\" -to refclk_pad\n";
const std::string TX_ON_CHANNEL_0 = REFCLK_STANDARD + "set_location_assignment PIN_tx_serial_ch0 -to tx_pad0\n";

// The zb example's settings without its channel pins.
const std::string ZB_UNPINNED = REFCLK_STANDARD +
                                "set_instance_assignment -name XCVR_RECONFIG_GROUP grp0 -to ksmm\n"
                                "set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON -to rx_pad1\n"
                                "set_global_assignment -name OSC_OPTION INTERNAL\n"
                                "set_location_assignment PIN_CLKUSR -to clkusr_pad\n";

// The pads of the three bonded channels on the channels from `first` on, where the placer put them.
std::vector<std::string> bonded_pads_from(int first) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back("Info: pad tx_pad" + std::to_string(i) + " on pin tx_serial_ch" + std::to_string(first + i) +
                        " (the placer's choice for cell tx_buf" + std::to_string(i) + ")");
    return lines;
}

class HostAssignedBlocks : public ::testing::TestWithParam<ASSIGNED_CASE> {};

TEST_P(HostAssignedBlocks, StandWhereTheUserPutThem) {
    const ASSIGNED_CASE& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (c.release_only) GTEST_SKIP() << "a release run";
#endif
    HOST_SCRATCH scratch;
    std::vector<std::string> args = c.args;
    if (!c.design.empty()) args.insert(args.end(), {"--design", scratch.write("design.json", c.design)});
    const std::string before = c.example_settings != nullptr
                                   ? read_text(host_source_dir() / "examples" / c.example_settings / "settings.vsf")
                                   : "";
    args.insert(args.end(), {"--settings", scratch.write("settings.vsf", before + c.settings)});
    const HOST_OUTPUT output = run_host_in_child(args, scratch.dir());
    EXPECT_EQ(output.exit_code, c.error.empty() ? 0 : 1) << output.out << output.err;
    std::vector<std::string> errors;
    for (const std::string& line : lines_of(output.out))
        if (line.rfind("Error", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << output.out;
    for (const std::string& line : c.lines) EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostAssignedBlocks,
    ::testing::Values(
        // The floorplan's PLL and master CGB placement around a pinned channel passes over an assigned cell.
        ASSIGNED_CASE{"ZbLcPllOnItsBanksSecondBlock",
                      {"--family", "ZB", "--channels", "6"},
                      tx_on_lc_pll(ZB, false),
                      TX_ON_CHANNEL_0 + "set_location_assignment E3540_333 -to pll\n",
                      {"Info: cell pll (HSSI_LC_PLL) placed at E3540_333 (assigned)"},
                      ""},
        ASSIGNED_CASE{"ZbMasterCgbOnItsBanksSecondBlock",
                      {"--family", "ZB", "--channels", "6"},
                      tx_on_lc_pll(ZB, true),
                      TX_ON_CHANNEL_0 + "set_location_assignment E3495_340 -to mcgb\n",
                      {"Info: cell mcgb (HSSI_PMA_CGB_MASTER) placed at E3495_340 (assigned)"},
                      ""},
        ASSIGNED_CASE{"ZcLcPllOnItsBanksSecondBlock",
                      {"--family", "ZC", "--channels", "6"},
                      tx_on_lc_pll(ZC, false),
                      TX_ON_CHANNEL_0 + "set_location_assignment E3470_321 -to pll\n",
                      {"Info: cell pll (HSSI_ATX_LC_PLL) placed at E3470_321 (assigned)"},
                      ""},
        ASSIGNED_CASE{"ZcMasterCgbOnItsBanksSecondBlock",
                      {"--family", "ZC", "--channels", "6"},
                      tx_on_lc_pll(ZC, true),
                      TX_ON_CHANNEL_0 + "set_location_assignment E3495_328 -to mcgb\n",
                      {"Info: cell mcgb (HSSI_PMA_CGB_MASTER) placed at E3495_328 (assigned)"},
                      ""},
        // The floorplan puts the clocked PLL on another block than the idle one's.
        ASSIGNED_CASE{
            "ZbIdleLcPllKeepsItsBlock",
            {"--family", "ZB", "--channels", "9"},
            tx_on_lc_pll(ZB, false,
                         atom("idle_lc1", "HSSI_LC_PLL", R"("PLL_REFCLK": "refclk_div.REFCLK_CORE")") + ",\n"),
            REFCLK_STANDARD + "set_location_assignment E3540_453 -to idle_lc1\n",
            {"Info: cell idle_lc1 (HSSI_LC_PLL) placed at E3540_453 (assigned)"},
            ""},
        // A channel without a pin is in no group: the floorplan leaves it to the placer, which puts it on
        // strip 1, where the fPLL reaches it.
        ASSIGNED_CASE{"ZbFpllOnStrip1ClockingAChannelWithoutAPin",
                      {"--family", "ZB", "--strips", "2", "--channels", "6"},
                      fpll_channel_without_a_pin(),
                      REFCLK_STANDARD + "set_location_assignment E1385_657 -to fpll\n",
                      {"Info: cell fpll (HSSI_CMU_FPLL) placed at E1385_657 (assigned)",
                       "Info: cell tx_buf (HSSI_PMA_TX_BUF) placed at E3376_396 (pin tx_serial_ch6)"},
                      ""},
        // TX CGBs bonded through the master CGB alone: no group of the floorplan, the placer follows the block.
        ASSIGNED_CASE{"ZbBondedThroughTheMasterCgbAloneOnStrip1",
                      {"--family", "ZB", "--strips", "2", "--channels", "6"},
                      bonded_through_the_master_cgb(),
                      REFCLK_STANDARD + "set_location_assignment E3495_661 -to mcgbb\n",
                      bonded_pads_from(6),
                      ""},
        ASSIGNED_CASE{"ZbBondedThroughTheMasterCgbAloneOnALcPllOfStrip3",
                      {"--family", "ZB", "--strips", "4", "--channels", "6"},
                      bonded_through_the_master_cgb(),
                      REFCLK_STANDARD + "set_location_assignment E3540_1316 -to pll\n",
                      bonded_pads_from(18),
                      ""},
        // The group the assigned fPLL fixes in the last bank of the strip gets its LC PLL and master CGB there.
        ASSIGNED_CASE{
            "ZbExampleUnpinnedWithItsFpllInTheLastBankOf8x126",
            {"--example", "zb", "--strips", "8", "--channels", "126"},
            "",
            ZB_UNPINNED + "set_location_assignment E1385_50373 -to tx_fpll\n",
            {"Info: cell tx_pll (HSSI_LC_PLL) placed at E3540_50370",
             "Info: cell master_cgb (HSSI_PMA_CGB_MASTER) placed at E3495_50377 (region X59_Y0 to X69_Y10000)"},
            ""},
        ASSIGNED_CASE{
            "ZbExampleUnpinnedWithItsFpllInTheLastBankOf32x126",
            {"--example", "zb", "--strips", "32", "--channels", "126"},
            "",
            ZB_UNPINNED + "set_location_assignment E1385_202797 -to tx_fpll\n",
            {"Info: cell tx_pll (HSSI_LC_PLL) placed at E3540_202794",
             "Info: cell master_cgb (HSSI_PMA_CGB_MASTER) placed at E3495_202801 (region X59_Y0 to X69_Y10000)"},
            "",
            nullptr,
            true},
        // A CDR PLL assigned to channel 1 while its RX pin is channel 3's: the assignment is the error.
        ASSIGNED_CASE{
            "ZbCdrPllOfAnotherChannelThanItsPin",
            {"--example", "zb"},
            "",
            "set_location_assignment PIN_rx_serial_ch3 -to rx_pad0\n"
            "set_location_assignment E3492_124 -to cdr_pll0\n",
            {"Info: cell rx_buf0 (HSSI_PMA_RX_BUF) placed at E3374_202 (pin rx_serial_ch3, assigned)"},
            "Error: the assignment of E3492_124 to cdr_pll0 cannot be honoured: its cluster "
            "HSSI_RX_CHANNEL_CLUSTER_0 goes to HSSI_RX_CHANNEL_CLUSTER_3 with cell rx_buf0 (pin rx_serial_ch3, "
            "assigned), and E3492_124 lies in HSSI_RX_CHANNEL_CLUSTER_1; to place it, assign cdr_pll0 "
            "E3492_210, or put the pad of pin rx_serial_ch3 on pin rx_serial_ch1",
            "zb"}),
    CASE_NAME());

}  // namespace
