// The parameter solver: its binding to one netlist at a time, the settings getter it hands the
// library, its solve runs and the analog-settings report.
#include "host_ops/hssi_parameter_solver.h"
#include "host_ops/hssi_parameter_solver_exports.h"

#include "platform/amm/amm_atom_mod_manager.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/branel/branel_solver_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_solver_testing.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/rdb/rdb_table.h"
#include "platform/vcu/vcu_facade_util.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the parameter solver on small in-memory netlists, while testing versions of the libraries
// supply answers and log what they were asked to solve. The solver is a singleton bound to one
// netlist at a time. Asked for without a netlist, it takes the one in the flow environment, so the
// fixture points that environment at its own netlist before each test. Solve runs are judged by
// the solve log, emptied at the start of each test. Configuration switches and the working
// directory are process-wide, so a test that changes them sets them back at its end.
CDB_ATOM_NODE* add_atom(CDB_ATOM_NETLIST& netlist, const std::string& name) {
    return cdb_atom_netlist_create_node(netlist, name, CDB_ATOM_TYPE{203}, DEV_ELEMENT_ENUM{0});
}

// Each test starts without a solver and leaves none behind.
class HssiParameterSolverRuns : public ::testing::Test {
protected:
    // The log and the prepared answers outlive a test, so they are emptied first; otherwise a
    // check for exactly one solve would count earlier runs too.
    void SetUp() override {
        BRANEL::clear_solve_log();
        cut_zb_hssi_pma_util_clear_solver_answers();
        pflow_env_set_netlist(*PFLOW_ENV::get(), &m_flow);
        // Each netlist gets an atom because binding to one without atoms is an internal error.
        // Being added first, this atom is also the one nodes().front() returns.
        add_atom(m_flow, "flow_atom");
        add_atom(m_other, "other_atom");
    }
    void TearDown() override {
        // The solver goes first, while the netlists it may be bound to still exist; the fixture's
        // members are destroyed only after TearDown.
        HSSI_PARAMETER_SOLVER::release_instance();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        rdb_release_tables();
    }

    CDB_ATOM_NETLIST m_flow;
    CDB_ATOM_NETLIST m_other;
};

}  // namespace

TEST_F(HssiParameterSolverRuns, RebindsOnlyForAnotherNetlist) {
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance_for_netlist(&m_other);
    // The PMA object's address tells whether a re-bind took place: asking again for the same
    // netlist must leave the object in place.
    CUT_ZB_HSSI_PMA_UTIL* pma = solver->pma_util();
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance_for_netlist(&m_other)->pma_util(), pma);
    EXPECT_EQ(solver->netlist(), &m_other);
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance(), solver);  // the same solver, re-bound
    EXPECT_EQ(solver->netlist(), &m_flow);
    EXPECT_NE(solver->pma_util(), nullptr);
    // A null netlist is the flow's: nothing to re-bind.
    CUT_ZB_HSSI_PMA_UTIL* flow_pma = solver->pma_util();
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance_for_netlist(nullptr)->pma_util(), flow_pma);
}

TEST_F(HssiParameterSolverRuns, EveryBindingUsesTheClusteringUtility) {
    // With the process-wide factory cleared, the one found afterwards must have been installed by
    // the binding.
    CUT_HSSI_NETLIST_UTIL::set_factory(nullptr);
    HSSI_PARAMETER_SOLVER::get_instance();  // first binding through the flow
    EXPECT_NE(CUT_HSSI_NETLIST_UTIL::get_factory(), nullptr);
}

TEST_F(HssiParameterSolverRuns, BindingNeedsANetlistWithAtoms) {
    // A netlist with no atoms has to be refused when binding, before a solve is asked for.
    CDB_ATOM_NETLIST empty;
    EXPECT_INTERNAL_ERROR(HSSI_PARAMETER_SOLVER::get_instance_for_netlist(&empty), "atom");
}

// The library keeps the flow's location option while its next question re-binds the solver to the
// netlist it solves: the replaced PMA object, owner of that option, must outlive the solve (ASan).
TEST_F(HssiParameterSolverRuns, ARebindDuringASolveKeepsTheReplacedObjectAlive) {
    HDB_INSTANCE_NAME* other_atom = hdb_instance_name_add_path("other_atom");
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), other_atom, ACF_LOCATION_VARIABLE,
                                        hdb_option_make_string("HSSI_X0_Y3"));
    // The answer to the library's second question, filed under the atom of the netlist being
    // solved and not of the flow's.
    cut_zb_hssi_pma_util_set_xcvr_param("other_atom", BRANEL::STAND_IN_XCVR_PARAM, "pcie");
    // The solve names m_other while the flow environment still points at m_flow, so the solver's
    // binding changes on the way.
    EXPECT_TRUE(HSSI::hssi_solve_atom_parameter(&m_other, BRANEL::get_standard_instructor(7), false));
    ASSERT_EQ(BRANEL::solve_log().size(), 1u);
    // The record holds the location and the parameter value together, so the string from before
    // the re-bind was still readable after it. Its flag repeats the last argument of the solve
    // call.
    const BRANEL::SOLVE_RECORD& record = BRANEL::solve_log().front();
    EXPECT_EQ(record.vsf_locations, std::vector<std::string>{"HSSI_X0_Y3"});
    EXPECT_EQ(record.xcvr_params, std::vector<std::string>{"pcie"});
    EXPECT_FALSE(record.flag);
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance_for_netlist(&m_other)->netlist(), &m_other);
    // TearDown does not clear the assignment manager, so the test removes its own assignment.
    acf_manager_clear(ACF_MANAGER::get());
}

TEST_F(HssiParameterSolverRuns, ThePadAnswersFirst) {
    CDB_ATOM_NODE* pad = add_atom(m_flow, "pad");
    CDB_ATOM_NODE* buffer = add_atom(m_flow, "buffer");
    // The first node is flow_atom from SetUp, the atom whose name the pad and buffer links below
    // use.
    const CDB_ATOM_NODE* channel = m_flow.nodes().front();
    cut_zb_hssi_pma_util_set_pad_atom("flow_atom", pad);
    cut_zb_hssi_pma_util_set_hssi_buf_atom("flow_atom", buffer);
    // All three atoms have vod, only the buffer has pre_emphasis and only the channel has
    // protocol. Each look-up is therefore answered by a different atom, with the pad winning where
    // all could answer.
    cut_zb_hssi_pma_util_set_xcvr_param("flow_atom", "vod", "own");
    cut_zb_hssi_pma_util_set_xcvr_param("buffer", "vod", "buffer");
    cut_zb_hssi_pma_util_set_xcvr_param("buffer", "pre_emphasis", "buffer");
    cut_zb_hssi_pma_util_set_xcvr_param("pad", "vod", "pad");
    cut_zb_hssi_pma_util_set_xcvr_param("flow_atom", "protocol", "own");
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    // One map serves all four look-ups and ends with three entries, for pad, buffer and channel,
    // so it grows by atom and not by question.
    BRANEL::XCVR_PARAM_MAP params;
    std::string value;
    EXPECT_TRUE(solver->get_atom_parameter(channel, "vod", value, params));
    EXPECT_EQ(value, "pad");
    EXPECT_TRUE(solver->get_atom_parameter(channel, "pre_emphasis", value, params));
    EXPECT_EQ(value, "buffer");
    EXPECT_TRUE(solver->get_atom_parameter(channel, "protocol", value, params));
    EXPECT_EQ(value, "own");
    EXPECT_FALSE(solver->get_atom_parameter(channel, "missing", value, params));
    EXPECT_EQ(params.size(), 3u);  // each atom's assignments read once into the caller's map
    // A null atom is a caller's mistake and raises an internal error, unlike an unknown parameter,
    // which just gives false.
    EXPECT_INTERNAL_ERROR(solver->get_atom_parameter_value(nullptr, "vod", value, params), "atom");
}

TEST_F(HssiParameterSolverRuns, RunsSolveOrSkipByTheSwitch) {
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    ASSERT_EQ(BRANEL::solve_log().size(), 1u);
    // A post-fit run hands the library the settings getter and sets the flag; the propagation
    // count below shows that it also propagates once.
    EXPECT_TRUE(BRANEL::solve_log().front().with_vsf_getter);
    EXPECT_TRUE(BRANEL::solve_log().front().flag);
    EXPECT_EQ(cut_zb_hssi_pma_util_propagation_calls(), 1);

    // With the switch on, the solver's method, the library's solve call and the report must all
    // still report success, while the log stays at the one entry from the run above.
    cfg_set_value("hssi_disable_atom_solver", "on");
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    EXPECT_TRUE(HSSI::hssi_solve_atom_parameter(&m_other, BRANEL::get_standard_instructor(7), true));
    const auto [solved, report] = hssi_report_analog_settings("Analog Settings");
    EXPECT_TRUE(solved);
    EXPECT_EQ(BRANEL::solve_log().size(), 1u);  // nothing solved while disabled
    // Left on, the switch would make later tests skip their solves.
    cfg_set_value("hssi_disable_atom_solver", "off");

    // The report's rows are fixed: they show its format, not the design's values.
    auto* table = dynamic_cast<RDB_TABLE_OBJECT*>(report);
    // The report arrives as a base pointer, hence the cast. The test does not delete the table;
    // TearDown releases the tables.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "Analog Settings");
    ASSERT_EQ(table->row_count(), 2u);
    // The heading line counts as a row, which is why the table has two.
    const char* const expected[2][3] = {{"Parameter A", "Parameter B", "Parameter C"}, {"10 ns", "-5 dBm", "1.1 V"}};
    for (size_t row = 0; row < 2; ++row) {
        for (size_t column = 0; column < 3; ++column) EXPECT_EQ(table->cell(row, column), expected[row][column]);
    }
}

TEST_F(HssiParameterSolverRuns, HostExportsCreateTheSolverAndAnswerNothing) {
    EXPECT_TRUE(hssi_create_analog_assignment_strings().empty());
    EXPECT_TRUE(HSSI_PARAMETER_SOLVER::exists());
    // Released between the calls, so that the second export has to create a solver itself and
    // cannot merely find the first one's.
    HSSI_PARAMETER_SOLVER::release_instance();
    EXPECT_TRUE(hssi_get_analog_assignment_types().empty());
    EXPECT_TRUE(HSSI_PARAMETER_SOLVER::exists());
    // No location was assigned to this atom, so the getter answers null.
    EXPECT_EQ(HSSI::get_vsf(m_other.nodes().front(), ACF_LOCATION_VARIABLE, &m_other), nullptr);
}

TEST_F(HssiParameterSolverRuns, TheGetterDestroysOnlyWhatItCreated) {
    ASSERT_TRUE(PFLOW_ENV::exists());
    // Plays the part of the flow's utility: it exists before the getter starts, so the getter has
    // to use it and leave it behind.
    AMM_ATOM_MOD_UTILITY* flow_utility = AMM_ATOM_MOD_MANAGER::create(0, &m_other);
    HSSI::init_vsf_getter(&m_other);
    HSSI::destroy_vsf_getter();
    // The flow's own environment and utility survive.
    EXPECT_TRUE(PFLOW_ENV::exists());
    EXPECT_EQ(AMM_ATOM_MOD_MANAGER::get(true), flow_utility);
    // Utility and environment are removed by hand, so the second round starts with neither.
    AMM_ATOM_MOD_MANAGER::destroy();
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    PFLOW_ENV::destroy();

    // Now the getter has to create both and connect the environment to the shared facade, and its
    // destruction must take both away again.
    HSSI::init_vsf_getter(&m_other);
    EXPECT_TRUE(PFLOW_ENV::exists());
    EXPECT_EQ(PFLOW_ENV::get()->facade(), VCU_FACADE_UTIL::get_instance());
    EXPECT_NE(AMM_ATOM_MOD_MANAGER::get(true), nullptr);
    HSSI::destroy_vsf_getter();
    EXPECT_FALSE(PFLOW_ENV::exists());
    EXPECT_EQ(AMM_ATOM_MOD_MANAGER::get(true), nullptr);
}

// The dump follows its own switch, whether the solve ran or not.
TEST_F(HssiParameterSolverRuns, DumpsTheNetlistWhenAsked) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("solver_dump_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The dump goes under a fixed name into the working directory, so the test moves to a
    // directory of its own.
    std::filesystem::current_path(dir);
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    // The run above solved with the dump switch off, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists("post_fitter_atom_solver.netlist"));
    cfg_set_value("hssi_dump_fitter_atom_solver_netlist", "on");
    cfg_set_value("hssi_disable_atom_solver", "on");
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    std::ifstream dump("post_fitter_atom_solver.netlist");
    std::string first_line;
    // A missing or empty file fails here too, because getline then reads nothing.
    EXPECT_TRUE(std::getline(dump, first_line));
    EXPECT_EQ(first_line, "# atom netlist parameters hierarchy");
    cfg_set_value("hssi_dump_fitter_atom_solver_netlist", "off");
    cfg_set_value("hssi_disable_atom_solver", "off");
    // Leaves the directory before it is removed, so the process does not stay in a deleted one.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
