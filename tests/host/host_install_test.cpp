// The tree `cmake --install` lays out works as it is (examples/README.md, "Options"): its gxlink-host runs
// an example with the installed plug-in and examples, its programs and libraries find their libraries
// through their own folders, and a Tcl shell finds the scripting package where tclsh looks for packages.
#include "tests/host/host_binaries.h"
#include "tests/host/host_process.h"
#include "tests/host/host_tcl_session.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> package_indexes(const fs::path& root) {
    std::vector<fs::path> indexes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename() == "pkgIndex.tcl") indexes.push_back(entry.path());
    }
    return indexes;
}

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
    for (const fs::path& binary : elf_binaries(prefix)) {
        for (const std::string& entry : loose_search_path_entries(binary))
            ADD_FAILURE() << binary.lexically_relative(prefix).string() << ": " << entry;
    }

    // The package has a folder of its own, in a folder whose counterpart under /usr/local is on the
    // default search path of the system's tclsh; nothing else of the tree is a package index.
    const std::vector<fs::path> indexes = package_indexes(prefix);
    ASSERT_EQ(indexes.size(), 1u);
    const fs::path packages = indexes[0].parent_path().parent_path();
    EXPECT_EQ(indexes[0].lexically_relative(prefix), "lib/tcltk/gxlink/pkgIndex.tcl");
    const CHILD_RESULT search_path = run_program(tclsh, {}, {{"TCLLIBPATH", ""}}, "puts [join $auto_path \\n]\n");
    std::istringstream folders(search_path.out);
    std::vector<std::string> searched;
    for (std::string folder; std::getline(folders, folder);) searched.push_back(folder);
    EXPECT_NE(std::find(searched.begin(), searched.end(),
                        (fs::path("/usr/local") / packages.lexically_relative(prefix)).string()),
              searched.end())
        << search_path.out << search_path.err;
    expect_the_readme_tcl_sessions(tclsh, prefix / "lib", packages);
}

}  // namespace
