// The tree `cmake --install` lays out works as it is (examples/README.md, "Options"): its gxlink-host runs
// an example with the installed plug-in and examples, and a Tcl shell finds the scripting package in lib/.
#include "tests/host/host_process.h"
#include "tests/host/host_tcl_session.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(HostInstall, TheInstalledTreeWorksAsItIs) {
    const std::string cmake = find_on_path({"cmake"});
    const std::string tclsh = find_on_path({"tclsh", "tclsh8.6"});
    if (cmake.empty() || tclsh.empty()) GTEST_SKIP() << "no cmake or no tclsh on PATH";
    HOST_SCRATCH scratch;
    const fs::path prefix = scratch.dir() / "installed";
    const fs::path build = host_program().parent_path().parent_path();
    const CHILD_RESULT install = run_program(cmake, {"--install", build.string(), "--prefix", prefix.string()}, {}, "");
    ASSERT_TRUE(install.exited && install.exit_code == 0) << install.out << install.err;

    const HOST_OUTPUT run = run_host({"--example", "zb"}, scratch.dir(), {}, prefix / "bin/gxlink-host");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, read_text(host_source_dir() / "tests/host/expected/zb.log")) << run.err;

    expect_the_readme_tcl_sessions(tclsh, prefix / "lib");
}

}  // namespace
