// The process-wide legality checker and parameter solver the placement modules use, and the ZB
// connectivity check.
#include "host_ops/hssi_connectivity_check_zb.h"
#include "host_ops/hssi_legality_checker.h"
#include "host_ops/hssi_parameter_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

struct CURRENT_DEVICE {
    DEV_DEVICE device;
    explicit CURRENT_DEVICE(int family) {
        dev_device_set_basic_info(device, std::make_unique<DEV_BASIC_INFO>(static_cast<DEV_PART_ENUM>(1),
                                                                           static_cast<DEV_FAMILY_ENUM>(family),
                                                                           static_cast<DEV_DEVICE_ENUM>(1)));
        dmgr_utility_set_current_device(&device);
    }
    ~CURRENT_DEVICE() { dmgr_utility_set_current_device(nullptr); }
};

TEST(HssiLegalityChecker, ChecksCoreClocksOfTheKnownBaseFamiliesOnly) {
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance(), "m_dev_device != NULL");
    {
        dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(301), static_cast<DEV_FAMILY_ENUM>(54), "f301");
        CURRENT_DEVICE current(301);
        HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
        EXPECT_EQ(HSSI_LEGALITY_CHECKER::get_instance(), checker);
        EXPECT_TRUE(checker->check_coreclk_connections());
        HSSI_LEGALITY_CHECKER::release_instance();
        EXPECT_FALSE(HSSI_LEGALITY_CHECKER::exists());
        HSSI_LEGALITY_CHECKER::release_instance();
    }
    {
        // 15 is a ZB base family as 54 is; the ZB module asks on every pass.
        CURRENT_DEVICE zb_15(15);
        EXPECT_TRUE(HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections());
        HSSI_LEGALITY_CHECKER::release_instance();
    }
    CURRENT_DEVICE other(77);
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections(),
                          "Unknown base_family enum");
    HSSI_LEGALITY_CHECKER::release_instance();
}

TEST(HssiParameterSolver, FollowsTheFlowsNetlist) {
    CDB_ATOM_NETLIST first, second;
    pflow_env_set_netlist(*PFLOW_ENV::get(), &first);
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    EXPECT_EQ(solver->netlist(), &first);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &second);
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance(), solver);
    EXPECT_EQ(solver->netlist(), &second);
    EXPECT_TRUE(solver->solve_post_fit_atom_parameters());
    HSSI_PARAMETER_SOLVER::release_instance();
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
}

TEST(HssiConnectivityCheck, TheZbCheckSucceeds) {
    EXPECT_TRUE(HSSI_CONNECTIVITY_CHECK_ZB(nullptr, nullptr, nullptr).run());
}

}  // namespace
