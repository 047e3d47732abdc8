// The program finds its plug-in and its examples beside itself, so a copy of the build's bin/, lib/
// and share/ runs anywhere; options name others.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// bin/gxlink-host, lib/ (the plug-in and the stand-in suite) and share/gxlink/examples of the build,
// copied into a scratch folder.
struct COPIED_TREE {
    HOST_SCRATCH scratch;
    fs::path root = scratch.dir() / "elsewhere";

    COPIED_TREE() {
        const fs::path build = host_program().parent_path().parent_path();
        fs::create_directories(root / "bin");
        fs::copy_file(host_program(), root / "bin/gxlink-host");
        fs::create_directories(root / "lib");
        for (const char* library : {"libgxlink.so", "libgxlink_platform.so"})
            fs::copy_file(build / "lib" / library, root / "lib" / library);
        fs::create_directories(root / "share/gxlink");
        fs::copy(build / "share/gxlink/examples", root / "share/gxlink/examples", fs::copy_options::recursive);
    }
    fs::path program() const { return root / "bin/gxlink-host"; }
};

TEST(HostRelocation, ACopiedTreeRunsItsOwnExamplesWithItsOwnPlugin) {
    COPIED_TREE tree;
    // An example only the copy has.
    fs::copy(tree.root / "share/gxlink/examples/ze", tree.root / "share/gxlink/examples/mine",
             fs::copy_options::recursive);
    const HOST_OUTPUT output = run_host({"--example", "mine"}, tree.scratch.dir(), {}, tree.program());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("\nResult: PASSED\n"), std::string::npos) << output.out;

    // Without its plug-in the copy says where it looked.
    fs::remove(tree.root / "lib/libgxlink.so");
    const HOST_OUTPUT missing = run_host({"--example", "mine"}, tree.scratch.dir(), {}, tree.program());
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("cannot load the plug-in '" + (tree.root / "bin/../lib/libgxlink.so").string() + "'"),
              std::string::npos)
        << missing.err;
}

// A plug-in named without a folder is the file of the working folder.
TEST(HostRelocation, OptionsNameThePluginAndTheExamples) {
    COPIED_TREE tree;
    const fs::path examples = tree.scratch.dir() / "my_examples";
    fs::rename(tree.root / "share/gxlink/examples", examples);
    fs::rename(tree.root / "lib/libgxlink.so", tree.scratch.dir() / "plugin.so");
    const HOST_OUTPUT output =
        run_host({"--example", "zb", "--examples-dir", examples.string(), "--plugin", "plugin.so"}, tree.scratch.dir(),
                 {}, tree.program());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
}

// Without lib/libgxlink.so and share/gxlink/examples the program takes the plug-in and the examples
// beside itself; the stand-in suite stays in lib/, where the program's library path finds it.
TEST(HostRelocation, ThePluginAndTheExamplesBesideTheProgramAreTheFallbacks) {
    COPIED_TREE tree;
    fs::rename(tree.root / "lib/libgxlink.so", tree.root / "bin/libgxlink.so");
    fs::rename(tree.root / "share/gxlink/examples", tree.root / "bin/examples");
    fs::remove_all(tree.root / "share");
    const HOST_OUTPUT output = run_host({"--example", "zb"}, tree.scratch.dir(), {}, tree.program());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("\nResult: PASSED\n"), std::string::npos) << output.out;
}

// The program, both libraries and the examples in one folder: the plug-in and the examples are the
// fallbacks beside the program, and the program's library path holds its own folder for the stand-in suite.
TEST(HostRelocation, AFlatFolderRuns) {
    COPIED_TREE tree;
    for (const char* library : {"libgxlink.so", "libgxlink_platform.so"})
        fs::rename(tree.root / "lib" / library, tree.root / "bin" / library);
    fs::rename(tree.root / "share/gxlink/examples", tree.root / "bin/examples");
    fs::remove_all(tree.root / "share");
    fs::remove(tree.root / "lib");
    const HOST_OUTPUT output = run_host({"--example", "zb"}, tree.scratch.dir(), {}, tree.program());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_NE(output.out.find("\nResult: PASSED\n"), std::string::npos) << output.out;
}

}  // namespace
