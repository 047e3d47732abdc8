// The examples run end to end as a user runs them; their log and summary are compared with the
// reviewed files in tests/host/expected/. After a reviewed change of behaviour, regenerate them with
// GXLINK_UPDATE_EXPECTED=1 and review the difference.
#include "tests/host/host_process.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace {

class HostExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(HostExamples, LogAndSummaryMatchTheReviewedOutput) {
    const std::string example = GetParam();
    HOST_SCRATCH scratch;
    // With the default database directory (db in the working folder): nothing is left behind.
    const HOST_OUTPUT output = run_host({"--example", example}, scratch.dir(), {{"GXLINK_DB_DIR", ""}});
    EXPECT_TRUE(std::filesystem::is_empty(scratch.dir())) << "the run persisted something of its own";
    const std::filesystem::path expected_path = host_source_dir() / "tests/host/expected" / (example + ".log");
    if (std::getenv("GXLINK_UPDATE_EXPECTED") != nullptr) {
        std::ofstream(expected_path, std::ios::binary) << output.out;
    }
    EXPECT_EQ(output.err, "");
    EXPECT_EQ(output.out, read_text(expected_path)) << "regenerate with GXLINK_UPDATE_EXPECTED=1 after review";
    const bool passed = output.out.find("\nResult: PASSED\n") != std::string::npos;
    EXPECT_EQ(output.exit_code, passed ? 0 : 1);
    // Every phase of the framework ran (after a failed phase or check, the clean-up of what was created),
    // and the summary lists each with its result; an illegal atom stops the run before the module's phases.
    const bool legal = output.out.find("\n  atom_legality_check                      FAILED") == std::string::npos;
    std::vector<const char*> phases = {"create_device", "create_design", "cleanup_design", "cleanup_device"};
    if (passed) phases.insert(phases.end(), {"netlist_read_assignments", "placement", "post_process_legal_placement"});
    for (const char* phase : phases) {
        EXPECT_EQ(output.out.find("Info: phase " + std::string(phase) + "\n") != std::string::npos, legal) << phase;
    }
}

INSTANTIATE_TEST_SUITE_P(EachFamily, HostExamples, ::testing::Values("zb", "zc", "ze"), CASE_NAME());
// Two simplex channels whose reconfiguration interfaces one XCVR_RECONFIG_GROUP merges into one.
INSTANTIATE_TEST_SUITE_P(ReconfigGroup, HostExamples, ::testing::Values("zb_reconfig_group"), CASE_NAME());
// A transmitter's serial output wired into core logic: the connectivity check stops the design before it
// is built.
INSTANTIATE_TEST_SUITE_P(IllegalConnection, HostExamples, ::testing::Values("zb_illegal_connection"), CASE_NAME());
// Three ATX PLLs in one transceiver bank: the pre-placement check stops the compilation before placement.
INSTANTIATE_TEST_SUITE_P(PrePlacementCheck, HostExamples, ::testing::Values("zb_bank_plls"), CASE_NAME());
// A reference clock locked to the strip's PCI Express reset pin: the pre-placement check names the pin and
// stops the compilation before placement.
INSTANTIATE_TEST_SUITE_P(RefclkOnResetPin, HostExamples, ::testing::Values("zb_refclk_reset_pin"), CASE_NAME());
// Three bonded TX channels: after placement the placed design is timed and the plug-in's TX deskew writes the
// channels' settings.
INSTANTIATE_TEST_SUITE_P(TxDeskew, HostExamples, ::testing::Values("zb_tx_deskew"), CASE_NAME());
// A GT channel and two more in one triplet: the module refuses the third, and its message is shown.
INSTANTIATE_TEST_SUITE_P(GtTriplet, HostExamples, ::testing::Values("zb_gt_triplet"), CASE_NAME());
// Two reference clocks with their bonded TX channels and no channel pin: the module's floorplan puts each
// on a strip of its own and places the channels and master CGBs before the placer runs.
INSTANTIATE_TEST_SUITE_P(Floorplan, HostExamples, ::testing::Values("zb_floorplan"), CASE_NAME());
// The same with clock b's master CGB assigned to a block of the right strip: the floorplan follows the
// assignment, confines that clock's channels to the strip's column, and the log shows the region.
INSTANTIATE_TEST_SUITE_P(FloorplanRegion, HostExamples, ::testing::Values("zb_floorplan_region"), CASE_NAME());
// A listed ZB part whose third channel location the design leaves unused, with the global request to
// preserve unused channels: after placement the plug-in fills the location's CDR PLL and TX buffer with
// atoms clocked from the CLKUSR pin.
INSTANTIATE_TEST_SUITE_P(UnusedChannel, HostExamples, ::testing::Values("zb_unused_channel"), CASE_NAME());
// Two ZE quads of one reset sequencer and a powered-down bank: the sequencer takes the shoreline that keeps
// enough quads.
INSTANTIATE_TEST_SUITE_P(ResetSequencer, HostExamples, ::testing::Values("ze_reset_sequencer"), CASE_NAME());
// The processor system's memory front end uses its SDRAM interface's clock but not its read data: the
// fitter's atom legality check, through the plug-in's rule, stops the run before the module's phases.
INSTANTIATE_TEST_SUITE_P(AtomLegality, HostExamples, ::testing::Values("ze_soc_mpfe"), CASE_NAME());

// Every example folder has its reviewed log, and the test above compares it: a new example is not
// shown to users unreviewed.
TEST(HostExamples, EveryExampleFolderHasItsReviewedLog) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "examples"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    std::set<std::string> logs;
    for (const auto& entry : std::filesystem::directory_iterator(host_source_dir() / "tests/host/expected"))
        logs.insert(entry.path().stem().string());
    std::set<std::string> compared;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            if (std::string(test.name()).rfind("LogAndSummaryMatchTheReviewedOutput", 0) != 0) continue;
            const std::string param = test.value_param();  // "\"zb\""
            compared.insert(param.substr(1, param.size() - 2));
        }
    }
    EXPECT_EQ(logs, folders);
    EXPECT_EQ(compared, folders);
}

// The check's switch lets the illegal connection through to the design the module builds, and nothing
// else in the example stops the run.
TEST(HostExampleSwitches, TheConnectivityCheckOffLetsTheIllegalConnectionThrough) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host(
        {"--example", "zb_illegal_connection", "--ini", "hssi_enable_connectivity_check_zb=off"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(output.out.find("Error (11216)"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("\n  create_design                            ok\n"), std::string::npos) << output.out;
}

TEST(HostOptions, WithoutArgumentsTheZbExampleRunsAndHelpExplainsTheOptions) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT plain = run_host({}, scratch.dir());
    const HOST_OUTPUT zb = run_host({"--example", "zb"}, scratch.dir());
    EXPECT_EQ(plain.out, zb.out);
    EXPECT_EQ(plain.exit_code, zb.exit_code);

    const HOST_OUTPUT help = run_host({"--help"}, scratch.dir());
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("usage: gxlink-host"), std::string::npos);
    EXPECT_EQ(help.out.find("Info: phase"), std::string::npos);
    const HOST_OUTPUT short_help = run_host({"-h"}, scratch.dir());
    EXPECT_EQ(short_help.exit_code, 0);
    EXPECT_EQ(short_help.out, help.out);
}

// Without --example a design runs on the default part, and a design file without a name is named after
// the file. With no channel to lay out the ZC module adds no optional constraint: the phase declines, which
// fails nothing. The smallest fabric is one tile of 17 routing elements.
TEST(HostOptions, ADesignAloneRunsOnTheDefaultPart) {
    HOST_SCRATCH scratch;
    scratch.write("d.json", R"({"atoms": [{"name": "pad", "type": "IO_PAD"}]})");
    const HOST_OUTPUT alone = run_host({"--design", "d.json"}, scratch.dir());
    EXPECT_EQ(alone.exit_code, 0) << alone.out << alone.err;
    EXPECT_EQ(alone.out.rfind("Info: device: a generated ZB part, 1 strip of 6 channels\n", 0), 0u) << alone.out;
    EXPECT_NE(alone.out.find("\nInfo: design d: 1 atoms, 0 connections\n"), std::string::npos) << alone.out;
    EXPECT_NE(alone.out.find("\n  add_optional_constraints                 ok\n"), std::string::npos) << alone.out;
    const HOST_OUTPUT zc = run_host({"--design", "d.json", "--family", "ZC"}, scratch.dir());
    EXPECT_EQ(zc.exit_code, 0) << zc.out << zc.err;
    EXPECT_NE(zc.out.find("\n  add_optional_constraints                 declined: no constraints added\n"),
              std::string::npos)
        << zc.out;
    // The generator's default fabric, which the host does not size.
    EXPECT_EQ(alone.out.find("Info: core fabric:"), std::string::npos) << alone.out;
    const HOST_OUTPUT smallest = run_host({"--design", "d.json", "--fabric", "17"}, scratch.dir());
    EXPECT_EQ(smallest.exit_code, 0) << smallest.out << smallest.err;
    EXPECT_NE(smallest.out.find("\nInfo: core fabric: 17 routing elements\n"), std::string::npos) << smallest.out;
}

// Without --fabric the host leaves the generator's default fabric, a 4 x 4 grid of 2 tracks.
TEST(HostOptions, TheDefaultFabricHasFortyEightRoutingElements) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = SYNTH_XCVR_FAMILY::ZB;
    EXPECT_EQ(synth_make_xcvr_device(shape)->fabric.res.size(), 48u);
}

TEST(HostOptions, CommandLineOptionsWinOverTheExamplesAndIniSwitchesAreShown) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output =
        run_host({"--example", "zb", "--channels", "3", "--ini", "hssi_disable_atom_solver=on"}, scratch.dir());
    EXPECT_NE(output.out.find("Info: device: a generated ZB part, 1 strip of 3 channels\n"), std::string::npos)
        << output.out;
    EXPECT_NE(output.out.find("Info: ini switch hssi_disable_atom_solver=on (--ini)\n"), std::string::npos)
        << output.out;
}

// A die-sized device: the largest strip count, and a fabric of 17 routing elements a tile laid out
// as the smallest square grid that holds the asked number (5 x 5 tiles for 400).
TEST(HostOptions, LargeDevicesAndTheFabricSize) {
    const HOST_OUTPUT output = run_host({"--example", "zc", "--strips", "32", "--fabric", "400"}, host_source_dir());
    EXPECT_EQ(output.exit_code, 0) << output.err;
    EXPECT_NE(output.out.find("Info: device: a generated ZC part, 32 strips of 6 channels\n"), std::string::npos)
        << output.out;
    EXPECT_NE(output.out.find("Info: core fabric: 425 routing elements\n"), std::string::npos) << output.out;
    const HOST_OUTPUT help = run_host({"--help"}, host_source_dir());
    EXPECT_NE(help.out.find("transceiver strips, 1 to 32"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("channels per strip, 1 to 128"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("routing elements of the core fabric, 17 to 4000000"), std::string::npos) << help.out;
}

}  // namespace

namespace {

// A design with more channels than the device has is stopped by the checks before placement: the
// capacity rule names each cluster type that does not fit, and nothing is placed.
TEST(HostFailures, ADesignLargerThanTheDeviceStopsBeforePlacement) {
    HOST_SCRATCH scratch;
    // The GT rule takes a tile's channels three by three, so a one-channel part runs without it.
    const HOST_OUTPUT output =
        run_host({"--example", "zb", "--channels", "1", "--ini", "cut_zb_hssi_allow_gt_on_any_part=on"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 1);
    EXPECT_NE(output.out.find("Error (21636): Design has 2 HSSI_TX_CHANNEL_CLUSTER, exceeds the device capacity 1\n"),
              std::string::npos)
        << output.out;
    EXPECT_NE(output.out.find("Error (21636): Design has 2 HSSI_RX_CHANNEL_CLUSTER, exceeds the device capacity 1\n"),
              std::string::npos);
    EXPECT_EQ(output.out.find("no legal location"), std::string::npos);
    EXPECT_NE(output.out.find("  pre_placement_legality_checks            FAILED"), std::string::npos);
    EXPECT_NE(output.out.find("  placement                                skipped\n"), std::string::npos);
    EXPECT_NE(output.out.find("  cleanup_design                           ok\n"), std::string::npos);
    EXPECT_NE(output.out.find("\nResult: FAILED\n"), std::string::npos);
}

// The ze_reset_sequencer example with its second spare pad (the design of its bank_4b_down variant) and what
// the settings file says of it: the banks the settings power down or keep on reach the plug-in's netlist
// phase, which stops at the first broken rule.
struct BANK_SETTINGS_CASE {
    const char* name;
    const char* settings;  // added to the example's
    const char* bank_line;
    const char* error;
};
void PrintTo(const BANK_SETTINGS_CASE& c, std::ostream* os) { *os << c.name; }

class HostBankSettings : public ::testing::TestWithParam<BANK_SETTINGS_CASE> {};

TEST_P(HostBankSettings, StopTheNetlistPhaseWithTheirRule) {
    const BANK_SETTINGS_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_example_with_more_settings(
        "ze_reset_sequencer", c.settings, scratch,
        {"--design", (host_source_dir() / "examples/ze_reset_sequencer/bank_4b_down.json").string()});
    EXPECT_EQ(output.exit_code, 1) << output.out;
    EXPECT_NE(output.out.find(std::string("Info: settings: ") + c.bank_line + "\n"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find(c.error), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("  netlist_legalize_without_design          FAILED"), std::string::npos);
    EXPECT_NE(output.out.find("  placement                                skipped\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    ZeResetSequencer, HostBankSettings,
    ::testing::Values(
        // Bank 4B down too: neither shoreline keeps two quads.
        BANK_SETTINGS_CASE{"BothShorelinesTooSmall",
                           "set_location_assignment PIN_rx_serial_ch12 -to spare_pad2\n"
                           "set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF -to spare_pad2\n",
                           "bank 4B powered down (PRESERVE_UNUSED_XCVR_CHANNEL OFF on spare_pad2)",
                           "Error (24314): The reset sequencer  wants 2 quads, while only 1 are usable."},
        // A pin of bank 1B kept on while another powers it down.
        BANK_SETTINGS_CASE{"BankBothDownAndOn",
                           "set_location_assignment PIN_tx_serial_ch5 -to spare_pad2\n"
                           "set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON -to spare_pad2\n",
                           "bank 1B powered down (PRESERVE_UNUSED_XCVR_CHANNEL OFF on spare_pad) and kept on "
                           "(PRESERVE_UNUSED_XCVR_CHANNEL ON on spare_pad2)",
                           "Error (24485): Customer has powered down bank '1B'"},
        // The device-wide preservation off: ZE parts power banks down one by one only.
        BANK_SETTINGS_CASE{"GlobalPreservationOff", "set_global_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL OFF\n",
                           "bank 1B powered down (PRESERVE_UNUSED_XCVR_CHANNEL OFF on spare_pad)", "Error (24373)"}),
    CASE_NAME());

}  // namespace
