// The least the placement modules use of the neighbouring services: the process-wide legality checker,
// parameter solver and interface utility, the netlist operations and their switches, the netlist
// utility factory with its cluster dump, and the running power-supply feature.
#include "host_ops/hssi_connectivity_check_zb.h"
#include "host_ops/hssi_legality_checker.h"
#include "host_ops/hssi_parameter_solver.h"
#include "netlist_ops/hssi_core_clock_op.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/pflow/pflow_env.h"
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Exercises process-wide services that hand out one shared instance or a current object: the
// legality checker, the parameter solver, the netlist operations, the netlist utility factory and
// the power supply. The tests share process state (current device, flow netlist, configuration
// values, installed factory), so a pointer they set to a local object is cleared before that
// object goes. The holder below does this for the current device: it installs its own member on
// construction, and its destructor clears the pointer while the member is still alive.
struct CURRENT_DEVICE {
    DEV_DEVICE device;
    explicit CURRENT_DEVICE(int family) {
        device.set_basic_info(std::make_unique<DEV_BASIC_INFO>(
            static_cast<DEV_PART_ENUM>(1), static_cast<DEV_FAMILY_ENUM>(family), static_cast<DEV_DEVICE_ENUM>(1)));
        DMGR_UTILITY::set_current_device(&device);
    }
    ~CURRENT_DEVICE() { DMGR_UTILITY::set_current_device(nullptr); }
};

TEST(HssiLegalityChecker, ChecksCoreClocksOfTheKnownBaseFamiliesOnly) {
    // No device is current yet, so the very first request for the checker has to stop at its
    // assertion. This line must stay ahead of the first CURRENT_DEVICE.
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance(), "m_dev_device != NULL");
    {
        // Family 301 becomes a variant of base family 54, so the check below passes only if it
        // goes by the base family and not by the number 301.
        DEV_FAMILY_MANAGER::add_family(static_cast<DEV_FAMILY_ENUM>(301), static_cast<DEV_FAMILY_ENUM>(54), "f301");
        CURRENT_DEVICE current(301);
        HSSI_LEGALITY_CHECKER* checker = HSSI_LEGALITY_CHECKER::get_instance();
        EXPECT_EQ(HSSI_LEGALITY_CHECKER::get_instance(), checker);
        EXPECT_TRUE(checker->check_coreclk_connections());
        HSSI_LEGALITY_CHECKER::release_instance();
        EXPECT_FALSE(HSSI_LEGALITY_CHECKER::exists());
        // Covers a release when no instance is left: the second call in a row must simply return.
        HSSI_LEGALITY_CHECKER::release_instance();
    }
    {
        // 15 is a ZB base family as 54 is; the ZB module asks on every pass.
        CURRENT_DEVICE zb_15(15);
        EXPECT_TRUE(HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections());
        // Released inside the scope, so no checker made for this device is still there when the
        // next device becomes current.
        HSSI_LEGALITY_CHECKER::release_instance();
    }
    CURRENT_DEVICE other(77);
    // Family 77 is neither 54 nor 15 and was given no base family here, so the check ends in the
    // assertion instead of returning false.
    EXPECT_INTERNAL_ERROR(HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections(),
                          "Unknown base_family enum");
    HSSI_LEGALITY_CHECKER::release_instance();
}

TEST(HssiParameterSolver, FollowsTheFlowsNetlist) {
    CDB_ATOM_NETLIST first, second;
    PFLOW_ENV::get()->set_netlist(&first);
    HSSI_PARAMETER_SOLVER* solver = HSSI_PARAMETER_SOLVER::get_instance();
    EXPECT_EQ(solver->netlist(), &first);
    PFLOW_ENV::get()->set_netlist(&second);
    // Changing the flow's netlist must not create a second solver; the pointer taken earlier then
    // reports the new netlist.
    EXPECT_EQ(HSSI_PARAMETER_SOLVER::get_instance(), solver);
    EXPECT_EQ(solver->netlist(), &second);
    EXPECT_TRUE(solver->solve_after_placement());
    HSSI_PARAMETER_SOLVER::release_instance();
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
    // Both netlists are locals, so the flow must let go of the second one before the test returns.
    PFLOW_ENV::get()->set_netlist(nullptr);

    HSSI_KSMM_UTIL::get_instance();
    EXPECT_TRUE(HSSI_KSMM_UTIL::exists());
    HSSI_KSMM_UTIL::release_instance();
    HSSI_KSMM_UTIL::release_instance();
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
}

TEST(HssiNetlistOperations, PreprocessingFailsWhileItsSwitchIsOff) {
    // The value has to be off before the first work() of the process, since that first reading
    // decides both results below.
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "off");
    CDB_ATOM_NETLIST netlist;
    EXPECT_FALSE(HSSI_PREPROCESS_NETLIST(nullptr, nullptr, &netlist, nullptr).work());
    // Read once per process: switching it back on changes nothing.
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "on");
    EXPECT_FALSE(HSSI_PREPROCESS_NETLIST(nullptr, nullptr, &netlist, nullptr).work());
    EXPECT_TRUE(HSSI_CORE_CLOCK_OP(nullptr, nullptr, &netlist, true).work());
    EXPECT_TRUE(HSSI_CONNECTIVITY_CHECK_ZB(nullptr, nullptr, nullptr).run());
}

TEST(HssiNetlistUtil, TheInstalledFactoryBuildsTheTransceiverUtility) {
    CDB_ATOM_NETLIST netlist;
    const auto family = static_cast<DEV_FAMILY_ENUM>(54);
    CUT_HSSI_NETLIST_UTIL* library_util = CUT_HSSI_NETLIST_UTIL::create(&netlist, family, family);
    EXPECT_EQ(dynamic_cast<HSSI_NETLIST_UTIL*>(library_util), nullptr);
    CUT_HSSI_NETLIST_UTIL::destroy(library_util);

    // Must follow the first create(), which has to show what is built without this factory. The
    // test does not uninstall it afterwards.
    hssi_register_netlist_util_factory();
    CUT_HSSI_NETLIST_UTIL* util = CUT_HSSI_NETLIST_UTIL::create(&netlist, family, family);
    // A fatal assertion, because util is dereferenced below.
    ASSERT_NE(dynamic_cast<HSSI_NETLIST_UTIL*>(util), nullptr);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gxlink_cluster_dump";
    std::filesystem::create_directories(dir);
    // The dump takes no path, so the directory is set first; the file name is then built around
    // the argument, giving hssi_netlist_clusters.create_design.txt.
    gen_set_db_dir_path(dir.string());
    util->dump_clusters("create_design");
    EXPECT_TRUE(std::filesystem::exists(dir / "hssi_netlist_clusters.create_design.txt"));
    CUT_HSSI_NETLIST_UTIL::destroy(util);
    std::filesystem::remove_all(dir);
}

TEST(HssiFppPowerSupply, TheLatestLivingFeatureIsTheCurrentOne) {
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
    auto zb = std::make_unique<HSSI_FPP_POWER_SUPPLY>();
    EXPECT_EQ(hssi_current_power_supply(), zb.get());
    auto ze = std::make_unique<HSSI_FPP_POWER_SUPPLY_ZE>();
    EXPECT_EQ(hssi_current_power_supply(), ze.get());
    // Destroying the older feature must not disturb the newer one: the answer stays ze, and
    // becomes null only once ze is gone too.
    zb.reset();
    EXPECT_EQ(hssi_current_power_supply(), ze.get());
    ze.reset();
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
}

}  // namespace
