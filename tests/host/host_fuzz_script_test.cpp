// scripts/fuzz.sh, which `make fuzz` runs, against a stand-in fuzz build whose targets are small shell
// scripts: every target runs, and a target that fails fails the script, which names it and the input it
// wrote.
#include "tests/host/host_process.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// The targets the script runs, in its order.
std::vector<std::string> script_targets() {
    const std::string script = read_text(host_source_dir() / "scripts/fuzz.sh");
    std::vector<std::string> targets;
    const std::regex run_line("\nrun (fuzz_[a-z_]+) ");
    for (std::sregex_iterator it(script.begin(), script.end(), run_line), end; it != end; ++it)
        targets.push_back((*it)[1]);
    return targets;
}

// A target that says it ran; a failing one writes its finding where libFuzzer would and says so.
void write_target(const HOST_SCRATCH& build, const std::string& target, const std::string& failure) {
    std::string text = "#!/bin/sh\necho " + target + " >>\"" + (build.dir() / "ran").string() + "\"\n";
    if (failure == "crash") {
        text += "for word in \"$@\"; do case $word in -artifact_prefix=*) prefix=${word#*=};; esac; done\n"
                "printf '\\f_=' >\"${prefix}crash-0f5e\"\n"
                "echo '==7== ERROR: libFuzzer: deadly signal'\n"
                "echo \"artifact_prefix='$prefix'; Test unit written to ${prefix}crash-0f5e\"\n"
                "exit 77\n";
    } else if (failure == "silent") {
        text += "exit 1\n";
    } else {
        text += "echo 'stat::number_of_executed_units: 7'\n";
    }
    const std::string name = "bin/" + target;
    build.write(name, text);
    ::chmod((build.dir() / name).c_str(), 0755);
}

CHILD_RESULT run_script(const HOST_SCRATCH& build) {
    return run_program(find_on_path({"bash"}),
                       {(host_source_dir() / "scripts/fuzz.sh").string(), build.dir().string(), "1"}, {}, "");
}

TEST(HostFuzzScript, AFailingTargetFailsTheRunNamedWithItsFinding) {
    const std::vector<std::string> targets = script_targets();
    ASSERT_GE(targets.size(), 2u);
    HOST_SCRATCH build;
    std::filesystem::create_directories(build.dir() / "bin");
    for (const std::string& target : targets) write_target(build, target, "");
    const CHILD_RESULT passed = run_script(build);
    EXPECT_TRUE(passed.exited && passed.exit_code == 0) << passed.out << passed.err;
    EXPECT_EQ(passed.err, "");

    // The first crashes with an input written; the last ends with an error without one.
    write_target(build, targets.front(), "crash");
    write_target(build, targets.back(), "silent");
    std::filesystem::remove(build.dir() / "ran");
    const CHILD_RESULT failed = run_script(build);
    EXPECT_TRUE(failed.exited && failed.exit_code == 1) << failed.out << failed.err;
    const std::string logs = build.dir().string() + "/";
    EXPECT_EQ(failed.err, "fuzz.sh: finding of " + targets.front() + " (exit 77): " + logs + "findings/" +
                              targets.front() + "-crash-0f5e; log " + logs + targets.front() + ".log\n" +
                              "fuzz.sh: finding of " + targets.back() + " (exit 1): no input written; log " + logs +
                              targets.back() + ".log\n");
    EXPECT_NE(failed.out.find("==7== ERROR: libFuzzer: deadly signal"), std::string::npos) << failed.out;
    // Every target ran all the same.
    std::string ran;
    for (const std::string& target : targets) ran += target + "\n";
    EXPECT_EQ(read_text(build.dir() / "ran"), ran);
}

}  // namespace
