// Every phase of the ZB module on a generated ZB part, driven by the framework's stand-in driver in
// the usual order and again in orders the framework may also use.
#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_util.h"
#include "entry/hssi_module_factory.h"
#include "family_modules/zide_db_fpp_module.h"
#include "host_ops/hssi_legality_checker.h"
#include "host_ops/hssi_parameter_solver.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs the ZB module through whole phase sequences on a generated part holding one transmit and
// one receive buffer atom. The fixture publishes its netlist and chip database entry through
// PFLOW_ENV before it creates the module, and takes the module down before it withdraws the
// netlist. The tests cover the usual order, repeated and reordered phases, and a disabled
// preprocessor, judging them by phase results, call counters and the existence of process-wide
// services.
struct ZB_END_TO_END : ::testing::Test {
    ZB_PART part{6};
    // Has to precede chip_db_entry, which is constructed with its address.
    CDB_ATOM_NETLIST netlist;
    CDB_CHIP_DB_ENTRY chip_db_entry{&netlist};
    std::unique_ptr<PCC_MODULE> module;

    ZB_END_TO_END() {
        cdb_atom_netlist_create_node(netlist, "tx0", static_cast<CDB_ATOM_TYPE>(1), part.part->table.tx_buf);
        cdb_atom_netlist_create_node(netlist, "rx0", static_cast<CDB_ATOM_TYPE>(1), part.part->table.rx_buf);
        pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist);
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
    }
    // The module goes first, while the environment still points to a live netlist; the pointer is
    // then cleared because the netlist dies with this fixture. After a test that already reset the
    // module, the first step does nothing.
    ~ZB_END_TO_END() override {
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    }
    PCC_PHASE_DRIVER driver() {
        return PCC_PHASE_DRIVER(module.get(), &part.fpp_device, &part.fpp_design, &part.part->device.device(),
                                &chip_db_entry);
    }
};

TEST_F(ZB_END_TO_END, EveryPhaseRunsInTheFrameworksOrder) {
    ASSERT_NE(dynamic_cast<ZIDE_DB_FPP_MODULE*>(module.get()), nullptr);
    PCC_PHASE_DRIVER run = driver();
    std::map<std::string, bool> results;
    // Results are collected before any is checked, so all phases run even if one fails. The map
    // reports failures by phase name, not in running order.
    for (const std::string& phase : PCC_PHASE_DRIVER::all_phases()) results[phase] = run.run(phase);
    // The part's channels give the checker model strips, so the optional constraints run a floorplan.
    for (const auto& [phase, result] : results) EXPECT_TRUE(result) << phase;
    EXPECT_EQ(hssi_post_placement_pass_count, 1);
    EXPECT_EQ(cut_zb_hssi_pma_util_before_placement_calls(), 1);
    // Both services are still there although cleanup_design has already run: their lifetime is
    // tied to the module, not to the design.
    EXPECT_TRUE(HSSI_LEGALITY_CHECKER::exists());
    EXPECT_TRUE(HSSI_PARAMETER_SOLVER::exists());
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);  // released by cleanup_design

    // The module's end releases the process-wide services.
    module.reset();
    // The driver still holds the old module pointer at this point, so no further phase may be run
    // through it.
    EXPECT_FALSE(HSSI_LEGALITY_CHECKER::exists());
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
}

TEST_F(ZB_END_TO_END, PhasesRunAgainAndOutOfTheUsualOrder) {
    PCC_PHASE_DRIVER run = driver();
    // Covers create_design twice without a cleanup between, cleanup_device while a design is still
    // there, cleanup_design twice, and placement phases after the design was cleaned up. Each must
    // succeed, so a phase cannot rely on its usual predecessor.
    const std::vector<std::string> order = {"create_device",
                                            "create_design",
                                            "create_design",
                                            "alter_design",
                                            "cleanup_device",
                                            "netlist_read_assignments",
                                            "alter_device",
                                            "cleanup_design",
                                            "cleanup_design",
                                            "create_device",
                                            "pre_placement_legality_checks",
                                            "post_placement_annotation_op",
                                            "post_process_legal_placement"};
    for (const std::string& phase : order) EXPECT_TRUE(run.run(phase)) << phase;
    // The last create_design comes before the cleanups, so the later create_device and placement
    // phases must not bring a holder back.
    EXPECT_EQ(HSSI_ERROR_MESSAGE_SINGLETON::get(), nullptr);
}

TEST_F(ZB_END_TO_END, APhaseWithoutTheNetlistPreprocessorFails) {
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "off");
    // The phase reports failure but does not stop early: the counter below reaches 1 only if the
    // step behind the preprocessor is still executed.
    EXPECT_FALSE(driver().run("netlist_legalize_without_design"));
    // The step after the preprocessor still ran.
    EXPECT_EQ(cut_zb_hssi_pma_util_before_placement_calls(), 1);
}

}  // namespace
