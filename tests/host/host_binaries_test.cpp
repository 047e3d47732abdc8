// The build's programs and libraries find the libraries they load in their own folders, never in the
// folder they are started from, and hold no path of the machine and folder they were built in.
#include "tests/host/host_binaries.h"
#include "tests/host/host_process.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return host_program().parent_path().parent_path(); }

// Whether this build's instrumentation keeps absolute names in the binaries (its tests are built as its
// programs are): the sanitizers' records of the files they instrumented, and the coverage counts' files
// beside the objects (GXLINK_COVERAGE).
#if defined(__SANITIZE_ADDRESS__) || defined(GXLINK_COVERAGE_BUILD)
constexpr bool instrumented_build = true;
#else
constexpr bool instrumented_build = false;
#endif

// An empty or relative entry of a library search path is a folder of the working folder: a library planted
// there would be loaded in place of the system's.
TEST(HostBinaries, NoLibrarySearchPathNamesTheWorkingFolder) {
    const std::vector<fs::path> binaries = build_binaries(build_dir());
    EXPECT_GE(binaries.size(), 4u) << "the host, the two libraries and this test at least";
    for (const fs::path& binary : binaries) {
        for (const std::string& entry : loose_search_path_entries(binary))
            ADD_FAILURE() << binary.lexically_relative(build_dir()).string() << ": " << entry;
    }
}

// The build's binaries are its targets' files, not whatever lies in its folders: a program of a target
// since removed, left in bin/ by an earlier build, is none of them.
TEST(HostBinaries, AreTheTargetsFiles) {
    const std::vector<fs::path> binaries = build_binaries(build_dir());
    for (const fs::path& target : {host_program(), build_dir() / "lib/libgxlink.so"})
        EXPECT_NE(std::find(binaries.begin(), binaries.end(), target), binaries.end()) << target;

    HOST_SCRATCH build;
    fs::create_directories(build.dir() / "bin");
    fs::copy_file(host_program(), build.dir() / "bin/gxlink-host");
    fs::copy_file(host_program(), build.dir() / "bin/removed_target");
    build.write("gxlink_binaries.txt",
                (build.dir() / "bin/gxlink-host").string() + "\n" + (build.dir() / "bin/not_built").string() + "\n");
    EXPECT_EQ(build_binaries(build.dir()), std::vector<fs::path>{build.dir() / "bin/gxlink-host"});
    EXPECT_EQ(elf_binaries(build.dir()).size(), 2u) << "the folder holds both programs";
}

// Files of text under the names of libraries that the host and the plug-in load: the host's run, and a Tcl
// shell's "package require" of the build's package, go as they go from a clean folder.
TEST(HostBinaries, LibrariesPlantedInTheWorkingFolderAreNotLoaded) {
    HOST_SCRATCH planted;
    for (const char* library : {"libtcl8.6.so", "libfmt.so.9", "libgxlink_platform.so"})
        planted.write(library, "not a library\n");

    const HOST_OUTPUT run = run_host({"--example", "zb"}, planted.dir());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, read_text(host_source_dir() / "tests/host/expected/zb.log")) << run.err;

    const std::string tclsh = find_on_path({"tclsh", "tclsh8.6"});
    if (tclsh.empty()) GTEST_SKIP() << "no tclsh on PATH";
    // The shell moves into the folder before it loads the package: the loader searches the folder the
    // process is in when it loads.
    std::map<std::string, std::string> env = sanitizer_preload_env();
    env["TCLLIBPATH"] = (build_dir() / "lib").string();
    const CHILD_RESULT shell = run_program(
        tclsh, {}, env,
        "cd {" + planted.dir().string() + "}\nputs [package require ::vorlane::hssi]\nputs [hpp_report_pll -all]\n");
    EXPECT_TRUE(shell.exited && shell.exit_code == 0) << shell.err;
    EXPECT_EQ(shell.out, "1.0\nall 1\n") << shell.err;
    EXPECT_EQ(shell.err, "");
}

// Source files are named from the clone's root (an internal error says "power/…"), in the text and in the
// debug information alike, whatever folder the tree was built in. The sanitizers' own records of the
// files they instrumented keep the absolute name (no compiler maps them), and so do the coverage counts'
// files: in an instrumented build only the debug information and the dynamic section are read.
TEST(HostBinaries, NoneHoldsTheSourceFolder) {
    const std::string source = host_source_dir().string();
    const auto read = [](const std::string& section) {
        return !instrumented_build || section.starts_with(".debug") || section.starts_with(".dyn");
    };
    for (const fs::path& binary : build_binaries(build_dir())) {
        for (const std::string& section : sections_holding(binary, source, read)) {
            ADD_FAILURE() << binary.lexically_relative(build_dir()).string() << " holds " << source << " in "
                          << section;
        }
    }
}

}  // namespace
