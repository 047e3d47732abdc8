// The netlist operations the placement modules run and their switches, the interface utility, and the
// netlist utility factory with its cluster dump.
#include "netlist_ops/hssi_ksmm_util.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/pflow/pflow_env.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(HssiKsmmUtil, OneUtilityPerProcessUntilReleased) {
    HSSI_KSMM_UTIL::get_instance();
    EXPECT_TRUE(HSSI_KSMM_UTIL::exists());
    // The second release runs with no instance left, so releasing has to be repeatable.
    HSSI_KSMM_UTIL::release_instance();
    HSSI_KSMM_UTIL::release_instance();
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
}

TEST(HssiNetlistOperations, PreprocessingFailsWhileItsSwitchIsOff) {
    // Set before the first work() call of the process, because the value read then is the one that
    // sticks.
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "off");
    CDB_ATOM_NETLIST netlist;
    // Null device data, device information and modification utility do here, as the run has to
    // fail on its switch before it needs them.
    EXPECT_FALSE(HSSI_PREPROCESS_NETLIST(nullptr, nullptr, &netlist, nullptr).work());
    // Read once per process: switching it back on changes nothing.
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "on");
    EXPECT_FALSE(HSSI_PREPROCESS_NETLIST(nullptr, nullptr, &netlist, nullptr).work());
}

TEST(HssiNetlistUtil, TheInstalledFactoryBuildsTheTransceiverUtility) {
    CDB_ATOM_NETLIST netlist;
    const auto family = static_cast<DEV_FAMILY_ENUM>(54);
    CUT_HSSI_NETLIST_UTIL* library_util = CUT_HSSI_NETLIST_UTIL::create(&netlist, family, family);
    // A null cast means the platform's own utility was built, so this half has to run before a
    // factory is installed in the process.
    EXPECT_EQ(dynamic_cast<HSSI_NETLIST_UTIL*>(library_util), nullptr);
    // What create() returned goes back through destroy(), for the library's utility as for the
    // installed one below.
    CUT_HSSI_NETLIST_UTIL::destroy(library_util);

    hssi_register_netlist_util_factory();
    CUT_HSSI_NETLIST_UTIL* util = CUT_HSSI_NETLIST_UTIL::create(&netlist, family, family);
    ASSERT_NE(dynamic_cast<HSSI_NETLIST_UTIL*>(util), nullptr);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gxlink_cluster_dump";
    std::filesystem::create_directories(dir);
    // The dump is written to the database directory, so that is pointed at a temporary folder
    // before dump_clusters() runs.
    gen_set_db_dir_path(dir.string());
    util->dump_clusters("create_design");
    EXPECT_TRUE(std::filesystem::exists(dir / "hssi_netlist_clusters.create_design.txt"));
    CUT_HSSI_NETLIST_UTIL::destroy(util);
    std::filesystem::remove_all(dir);
}

}  // namespace
