// What the library's load leaves in place: tables, switches, names, process-wide state,
// the memory tag and the static scripting package.
#include "entry/hssi_library_entry.h"
#include "foundation/hssi_load_time.h"

#include "host_ops/hssi_tcl_package.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dsym.h"
#include "platform/mem/mem_initializer.h"
#include "platform/mem/mem_initializer_testing.h"
#include "tests/support/hssi_child_process.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <tcl.h>

namespace {

// (input, output, index, basic type); -1 stands for the maximum port type ("none").
struct ROUTE {
    long input;
    long output;
    int index;
    int basic_type;
};

// Turns the library's rows into plain numbers so that the expected tables can be written as
// literals. Each port type's maximum is asked for at run time and mapped to -1, so the
// expectations do not depend on how many ports the enumerations hold.
std::vector<ROUTE> routes_of(HSSI_KSMM_PORT_ROUTE_TABLE_ID id) {
    const long none_in = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    const long none_out = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    std::vector<ROUTE> routes;
    for (const HSSI_KSMM_PORT_ROUTE& r : hssi_ksmm_port_routes(id))
        routes.push_back({r.input_port_type == none_in ? -1 : long(r.input_port_type),
                          r.output_port_type == none_out ? -1 : long(r.output_port_type), r.port_index,
                          r.atom_basic_type});
    return routes;
}

// Needed by the vector comparison in the table test, which compares element by element; the order
// of the rows therefore counts as well as their content.
bool operator==(const ROUTE& a, const ROUTE& b) {
    return a.input == b.input && a.output == b.output && a.index == b.index && a.basic_type == b.basic_type;
}

// One output route carrying the given basic type, then two input routes with fixed ones:
// first_kind(170) gives (-1, 4653, 0, 170), (2905, -1, 0, 203), (10, -1, 0, 205). The second kind
// has output routes in all three rows.
std::vector<ROUTE> first_kind(int b) { return {{-1, 4653, 0, b}, {2905, -1, 0, 203}, {10, -1, 0, 205}}; }
std::vector<ROUTE> second_kind(int b) { return {{-1, 4653, 0, b}, {-1, 16811, 0, 204}, {-1, 114, 0, 205}}; }

}  // namespace

TEST(HssiLoadTime, KsmmPortRouteTables) {
    const std::pair<HSSI_KSMM_PORT_ROUTE_TABLE_ID, std::vector<ROUTE>> expected[] = {
        {HSSI_KSMM_ROUTES_ZB_FIRST, first_kind(170)},
        {HSSI_KSMM_ROUTES_ZB_SECOND, second_kind(175)},
        {HSSI_KSMM_ROUTES_ZC_GEN1_FIRST, first_kind(136)},
        {HSSI_KSMM_ROUTES_ZC_GEN1_SECOND, second_kind(139)},
        {HSSI_KSMM_ROUTES_ZC_GEN23_FIRST, first_kind(121)},
        {HSSI_KSMM_ROUTES_ZC_GEN23_SECOND, second_kind(126)},
        {HSSI_KSMM_ROUTES_PREPROCESSING_ZB_FIRST, first_kind(170)},
        {HSSI_KSMM_ROUTES_PREPROCESSING_ZB_SECOND, second_kind(175)},
        {HSSI_KSMM_ROUTES_PREPROCESSING_SPARE_FIRST, first_kind(136)},
        {HSSI_KSMM_ROUTES_PREPROCESSING_SPARE_SECOND, second_kind(139)},
    };
    for (const auto& [id, routes] : expected) EXPECT_TRUE(routes_of(id) == routes) << "table " << id;
    // The count is the first value past the valid ids, so it checks the upper bound exactly: the
    // accessor must raise an internal error rather than index past its tables.
    EXPECT_INTERNAL_ERROR(hssi_ksmm_port_routes(HSSI_KSMM_PORT_ROUTE_TABLE_COUNT),
                          "table >= 0 && table < HSSI_KSMM_PORT_ROUTE_TABLE_COUNT");
}

TEST(HssiLoadTime, RenameTablesAndNames) {
    // The whole map is compared, so an extra entry fails the test just as a missing or changed one
    // does.
    const std::map<std::string, std::string> tiles{
        {"y4420d", "y4420c"}, {"y4470c", "y4420c"}, {"zdq_hssi_top", "ze_hssi_top"}};
    EXPECT_EQ(hssi_tile_rename_map(), tiles);
    const auto& pins = hssi_refclk_pin_rename_table();
    // This has to stop the test on a wrong size, because the lines below index entries 0 and 1.
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0].tile + " " + pins[0].device_refclk_pin + " " + pins[0].package_pin,
              "y4470c I_REFCLK_INN_4_X0Y0 VQT_REFCLK_4_N");
    EXPECT_EQ(pins[1].tile + " " + pins[1].device_refclk_pin + " " + pins[1].package_pin,
              "y4470c I_REFCLK_INP_4_X0Y0 VQT_REFCLK_4_P");

    EXPECT_EQ(hssi_name_cmu_fpll_refclk_select, "CMU_FPLL_REFCLK_SELECT");
    EXPECT_EQ(hssi_name_lc_refclk_select_mux, "LC_REFCLK_SELECT_MUX");
    EXPECT_EQ(hssi_name_hssi_pma_rx_deser, "HSSI_PMA_RX_DESER");
    EXPECT_EQ(hssi_cxl_location_key, "cxl_location");
    EXPECT_EQ(hssi_name_hssi_xcvr, "HSSI_XCVR");

    // Checks the state before anything has filled the symbols or the divider order, so it relies
    // on no earlier code in the same process having done so.
    for (const FPP_SYMBOL& symbol : hssi_bonding_placer_symbols()) EXPECT_TRUE(symbol.is_null());
    EXPECT_TRUE(hssi_mk3_refclk_divider_order().empty());
}

TEST(HssiLoadTime, MemoryTagIsTheLibrarysFirstAndLives) {
    const std::vector<std::string> tags = mem_initializer_active_tags();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.front(), "HSSI");
}

// Switches keep the value they had at load.
TEST(HssiLoadTime, SwitchesSetAfterLoadHaveNoEffect) {
    // A copy, not a reference: the expectations below compare against the values from before the
    // writes, and a reference would compare the live switches with themselves.
    const HSSI_LOAD_TIME_SWITCHES at_load = hssi_load_time_switches();
    // Each switch is written to the opposite of its loaded value, so a late read shows up
    // whichever way it started. With stats off at load, "on" is written and the accessor must
    // still say false.
    cfg_set_value("hssi_device_memory_stats", at_load.device_memory_stats ? "off" : "on");
    cfg_set_value("hssi_debug_msg", at_load.core_interface_debug_msg ? "off" : "on");
    EXPECT_EQ(hssi_load_time_switches().device_memory_stats, at_load.device_memory_stats);
    EXPECT_EQ(hssi_load_time_switches().core_interface_debug_msg, at_load.core_interface_debug_msg);
}

// Run by SwitchesAreReadAtLoad in a process of its own with an ini file of its making.
TEST(HssiLoadTimeChild, SwitchesFromIni) {
    // In an ordinary run the ini file is not in place and the expectations below would not apply,
    // so the test skips itself unless the parent has set the variable.
    if (std::getenv("GXLINK_TEST_LOAD_TIME_CHILD") == nullptr) GTEST_SKIP() << "run by SwitchesAreReadAtLoad";
    const HSSI_LOAD_TIME_SWITCHES& s = hssi_load_time_switches();
    EXPECT_TRUE(s.gt_can_use_all_channel);
    EXPECT_TRUE(s.debug_reset_sequencer_msg);
    EXPECT_FALSE(s.reserve_pin_insert_atom);
    EXPECT_TRUE(s.zide_dc_force_reva);
    EXPECT_TRUE(s.device_memory_stats);
    EXPECT_TRUE(s.core_interface_debug_msg);
    EXPECT_TRUE(s.bond_group_clock_skew_debug_msg);
}

TEST(HssiLoadTime, SwitchesAreReadAtLoad) {
    const std::string ini = testing::TempDir() + "hssi_load_time_switches.ini";
    {
        // The inner scope closes the stream, which flushes the file before the child starts and
        // reads it.
        std::ofstream out(ini);
        out << "zb_hssi_gt_can_use_all_channel=on\nhssi_debug_reset_sequencer_msg=on\nzide_dc_force_reva=on\n"
               "hssi_device_memory_stats=on\nhssi_debug_msg=on\nhssi_reserve_pin_insert_atom=off\n";
    }
    // The switches of this process are already fixed, so the same executable is started again with
    // the ini file named in its environment, where it is available while the child loads.
    const CHILD_RESULT child = run_program("/proc/self/exe", {"--gtest_filter=HssiLoadTimeChild.SwitchesFromIni"},
                                           {{"GXLINK_INI", ini}, {"GXLINK_TEST_LOAD_TIME_CHILD", "1"}}, "");
    EXPECT_TRUE(child.exited && child.exit_code == 0) << child.out << child.err;
    // Exit code 0 alone is not enough: a skipped test, or a filter that matches nothing, also
    // exits with 0. The text proves that the one test really ran and passed.
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
}

// Not a Tcl shell and not loading dynamically: the load registered the static package,
// which an interpreter then loads without a file.
TEST(HssiLoadTime, StaticPackageIsRegistered) {
    ASSERT_TRUE(hssi_static_tcl_package_registered());
    Tcl_Interp* interp = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_Eval(interp, "info loaded"), TCL_OK);
    // Tcl lists each loaded package as a pair of file name and package name; the empty file name
    // marks a statically linked one.
    EXPECT_NE(std::string(Tcl_GetStringResult(interp)).find("{} Hssi"), std::string::npos);
    // Registration alone gives an interpreter nothing; the load runs the package's initialisation
    // in this one. "package present" then returns the version, and fails instead of trying to load
    // the package when it has not been provided.
    ASSERT_EQ(Tcl_Eval(interp, "load {} Hssi; package present ::vorlane::hssi"), TCL_OK) << Tcl_GetStringResult(interp);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "1.0");
    ASSERT_EQ(Tcl_Eval(interp, "hpp_report_pll -all"), TCL_OK) << Tcl_GetStringResult(interp);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "all 1");
    Tcl_DeleteInterp(interp);
}
