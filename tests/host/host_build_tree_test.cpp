// The build tree as a developer meets it: configuring it again leaves every file the build reads as it
// was, so that a second "make run" builds nothing; and every test carries its folder's name as a label,
// so that "ctest -L <folder>" runs that folder's tests.
#include "tests/host/host_process.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace host_build_tree_test {

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return host_program().parent_path().parent_path(); }

// The files of the build folder that the build reads (ninja's inputs of every target: what configure
// generates), with their times.
std::map<fs::path, fs::file_time_type> generated_inputs(const std::string& ninja, const fs::path& build) {
    const CHILD_RESULT inputs = run_program(ninja, {"-C", build.string(), "-t", "inputs", "all"}, {}, "");
    EXPECT_TRUE(inputs.exited && inputs.exit_code == 0) << inputs.err;
    std::map<fs::path, fs::file_time_type> times;
    for (const std::string& line : lines_of(inputs.out)) {
        if (line.starts_with(build.string() + "/") && fs::is_regular_file(line))
            times[line] = fs::last_write_time(line);
    }
    return times;
}

TEST(BuildTree, ConfiguringAgainRewritesNothingTheBuildReads) {
    const std::string cmake = find_on_path({"cmake"});
    const std::string ninja = find_on_path({"ninja"});
    if (cmake.empty() || ninja.empty()) GTEST_SKIP() << "no cmake or no ninja on PATH";
    HOST_SCRATCH scratch;
    const fs::path build = scratch.dir() / "build";
    // Without the tests and the benchmarks: quicker to configure.
    std::vector<std::string> configure = {"-S", host_source_dir().string(), "-B", build.string(), "-G", "Ninja"};
    configure.insert(configure.end(), {"-DGXLINK_BUILD_TESTS=OFF", "-DGXLINK_BUILD_BENCH=OFF"});
    const CHILD_RESULT first = run_program(cmake, configure, {}, "");
    ASSERT_TRUE(first.exited && first.exit_code == 0) << first.out << first.err;
    const std::map<fs::path, fs::file_time_type> before = generated_inputs(ninja, build);
    EXPECT_FALSE(before.empty()) << "the precompiled headers' anchors at least";

    const CHILD_RESULT second = run_program(cmake, configure, {}, "");
    ASSERT_TRUE(second.exited && second.exit_code == 0) << second.out << second.err;
    const std::map<fs::path, fs::file_time_type> after = generated_inputs(ninja, build);
    std::vector<std::string> rewritten;
    for (const auto& [file, time] : after) {
        const auto was = before.find(file);
        if (was == before.end() || was->second != time) rewritten.push_back(file.lexically_relative(build).string());
    }
    EXPECT_EQ(rewritten, std::vector<std::string>{});
}

// ctest's answer to `args` in the build folder, a line each.
std::vector<std::string> ctest_lines(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--test-dir", build_dir().string()};
    all.insert(all.end(), args.begin(), args.end());
    const CHILD_RESULT ctest = run_program(find_on_path({"ctest"}), all, {}, "");
    EXPECT_TRUE(ctest.exited && ctest.exit_code == 0) << ctest.err;
    return lines_of(ctest.out);
}

TEST(BuildTree, EveryTestIsLabelledWithItsFolder) {
    if (find_on_path({"ctest"}).empty()) GTEST_SKIP() << "no ctest on PATH";
    // The labels: the test folders that build a program, and "tree" for the checks of the tree's rules.
    std::set<std::string> expected = {"tree"};
    for (const auto& entry : fs::directory_iterator(host_source_dir() / "tests")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name == "support" || name == "fuzz") continue;
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (file.path().extension() == ".cpp") {
                expected.insert(name);
                break;
            }
        }
    }
    std::set<std::string> labels;
    for (const std::string& line : ctest_lines({"--print-labels"})) {
        if (line.starts_with("  ")) labels.insert(line.substr(2));
    }
    EXPECT_EQ(labels, expected);

    // None goes without a label, and a folder's label selects this folder's tests.
    EXPECT_EQ(ctest_lines({"-N", "-LE", "."}).back(), "Total Tests: 0");
    const std::vector<std::string> host_tests = ctest_lines({"-N", "-L", "^host$"});
    const auto listed = [&host_tests](const std::string& name) {
        return std::find_if(host_tests.begin(), host_tests.end(), [&name](const std::string& line) {
                   return line.ends_with(": " + name);
               }) != host_tests.end();
    };
    EXPECT_TRUE(listed("BuildTree.EveryTestIsLabelledWithItsFolder"));
    EXPECT_TRUE(listed("HostBinaries.AreTheTargetsFiles"));
    EXPECT_FALSE(listed("DeviceNumbers.OnlyInTheTables"));
}

}  // namespace

}  // namespace host_build_tree_test
