// After a phase the log shows what the fitter saw the phase change: one line per kind of change with a
// count and the first three names, and nothing for a phase that changed nothing.
#include "tests/host/host_process.h"

#include "host/host_phase_changes.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The block after `phase`: its header and the lines indented under it; empty when there is none.
std::vector<std::string> block_after(const std::string& out, const std::string& phase) {
    std::vector<std::string> block;
    std::istringstream lines(out);
    const std::string header = "Info: after " + phase + " (";
    for (std::string line; std::getline(lines, line);) {
        if (block.empty()) {
            if (line.rfind(header, 0) == 0) block.push_back(line);
        } else if (line.rfind("Info:   ", 0) == 0) {
            block.push_back(line);
        } else {
            break;
        }
    }
    return block;
}

// Two strips: the netlist phase inserts a PMA_AUX and a PMA_UC block for each, and the power-supply
// feature chooses the rails of both sides.
TEST(HostPhaseChanges, OneLinePerKindWithACountAndTheFirstThreeNames) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host({"--example", "zb", "--strips", "2"}, scratch.dir());
    ASSERT_EQ(output.exit_code, 0) << output.out << output.err;
    const std::string was = " (was TESSIK_INSERTED_INTOSC_FOR_TRS.OSC_CLOCK)";
    EXPECT_EQ(block_after(output.out, "netlist_legalize_without_design"),
              (std::vector<std::string>{
                  "Info: after netlist_legalize_without_design (ok):",
                  "Info:   inserted 4 atoms: TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX0 (HSSI_PMA_AUX), "
                  "TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX1 (HSSI_PMA_AUX), "
                  "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC0 (PMA_UC), ...",
                  "Info:   deleted 1 atom: TESSIK_INSERTED_INTOSC_FOR_TRS (replaced by clkusr_ibuf)",
                  "Info:   rewired 2 inputs: trs_ctrl.CORE_IN from clkusr_ibuf.IBUF_DATA_OUT" + was +
                      ", trs_status.CORE_IN from clkusr_ibuf.IBUF_DATA_OUT" + was,
              }))
        << output.out;
    // The rotator disconnects the TX CGB's clock input and connects it again: one input rewired.
    const std::vector<std::string> after_placement = block_after(output.out, "post_process_legal_placement");
    ASSERT_EQ(after_placement.size(), 4u) << output.out;
    EXPECT_EQ(after_placement[1],
              "Info:   rewired 1 input: tx_cgb1.TX_CGB_CLOCK[1] from tx_fpll.PLL_CLOCK (was tx_fpll.PLL_CLOCK[1])");
    EXPECT_EQ(after_placement[2].rfind("Info:   wrote parameters of 14 atoms: cdr_pll0 (", 0), 0u)
        << after_placement[2];
    EXPECT_EQ(after_placement[3], "Info:   chose 10 voltages: y4430c_L0 VCCT_GXB 1030 mV, y4430c_L0 VCCR_GXB 1030 mV, "
                                  "y4430c_L0 VCCH_GXB 1800 mV, ...");
    // Nothing for a phase that changed nothing, and no cell line for the placer's own placement.
    for (const char* phase : {"create_design", "pre_placement_legality_checks", "placement", "cleanup_design"})
        EXPECT_EQ(block_after(output.out, phase), std::vector<std::string>{}) << phase;
}

// The plug-in never takes a cell off its location nor drops a region it set, so no run shows these two
// kinds; a phase that did would show them.
TEST(HostPhaseChanges, ACellTakenOffItsLocationIsUnplacedAndOneWithoutItsRegionFreed) {
    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_LOCATION* here = device.create_location(FPP_SYMBOL::use("CH"), "here");
    const auto cell = [&design](const char* name) {
        FPP_CELL* c = FPP_CELL::create(&design, nullptr);
        c->set_type(FPP_SYMBOL::use("CH"));
        c->set_name(name);
        return c;
    };
    FPP_CELL* moved = cell("moved");
    moved->place(here);
    FPP_CELL* boxed = cell("boxed");
    boxed->set_region_constraint(FPP_REGION_CONSTRAINT(here));
    const HOST_PHASE_CHANGES before(design, nullptr);
    moved->unplace();
    boxed->set_region_constraint(FPP_REGION_CONSTRAINT());

    const auto lines = [&before](bool cells) {
        std::vector<std::string> result;
        for (const HOST_CHANGES_OF_A_KIND& kind : before.since(cells)) result.push_back(host_change_line(kind));
        return result;
    };
    EXPECT_EQ(lines(true),
              (std::vector<std::string>{"unplaced 1 cell: moved (was at here)", "freed 1 cell: boxed (was at here)"}));
    // Where the placer placed the cells the placement reports cell by cell.
    EXPECT_EQ(lines(false), std::vector<std::string>{"freed 1 cell: boxed (was at here)"});
}

// What a phase placed before the placer ran, marked where the user assigned the atom; and a
// failed phase that changed nothing says so.
struct BLOCK_CASE {
    const char* label;
    const char* example;
    const char* settings;  // added to the example's settings
    const char* phase;
    std::vector<std::string> block;
};

void PrintTo(const BLOCK_CASE& c, std::ostream* out) { *out << c.label; }

class HostPhaseBlocks : public ::testing::TestWithParam<BLOCK_CASE> {};

TEST_P(HostPhaseBlocks, ShowWhatThePhaseDid) {
    const BLOCK_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(c.example, c.settings, scratch);
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(block_after(output.out, c.phase), c.block) << output.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostPhaseBlocks,
    ::testing::Values(
        BLOCK_CASE{"TheFloorplansMasterCgb",
                   "zb_tx_deskew",
                   "",
                   "add_optional_constraints",
                   {"Info: after add_optional_constraints (ok):",
                    "Info:   placed 8 cells: IO_CLUSTER_tx_pad0 at PIN_tx_serial_ch0, tx_pad0 at E649_104, "
                    "IO_CLUSTER_tx_pad1 at PIN_tx_serial_ch1, ..."}},
        // The framework holds the user's assignment on the cell once the module has built the design.
        BLOCK_CASE{"TheMasterCgbWhereTheUserAssignedIt",
                   "zb_tx_deskew",
                   "set_location_assignment E3495_336 -to master_cgb\n",
                   "create_design",
                   {"Info: after create_design (ok):", "Info:   placed 1 cell: master_cgb at E3495_336 (assigned)",
                    "Info:   constrained 1 cell: master_cgb at E3495_336"}},
        BLOCK_CASE{"TheDeskewSettingsWritten",
                   "zb_tx_deskew",
                   "",
                   "tx_deskew",
                   {"Info: after tx_deskew (ok):",
                    "Info:   wrote parameters of 3 atoms: tx_deskew0 (57286 = 1), tx_deskew1 (57286 = 3), "
                    "tx_deskew2 (57286 = 1)"}},
        BLOCK_CASE{"ARegionOfTheAssignedMasterCgbsStrip",
                   "zb_floorplan_region",
                   "",
                   "add_optional_constraints",
                   {"Info: after add_optional_constraints (ok):",
                    "Info:   constrained 3 cells: HSSI_TX_CHANNEL_CLUSTER_3 in X59_Y0 to X69_Y10000, "
                    "HSSI_TX_CHANNEL_CLUSTER_4 in X59_Y0 to X69_Y10000, HSSI_TX_CHANNEL_CLUSTER_5 in X59_Y0 to "
                    "X69_Y10000"}},
        BLOCK_CASE{"AFailedCheckThatChangedNothing",
                   "zb_bank_plls",
                   "",
                   "pre_placement_legality_checks",
                   {"Info: after pre_placement_legality_checks (FAILED): nothing changed"}}),
    CASE_NAME());

}  // namespace
