// A real Tcl shell loads the built library as the package "Hssi".
#include "host_ops/hssi_tcl_package.h"

#include "foundation/hssi_fatal_handlers.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct TCL_SHELL {
    std::string tclsh;
    std::string library;
};

// Skips the calling test when there is no shell or no built library.
bool find_shell(TCL_SHELL& shell) {
    shell.tclsh = find_on_path({"tclsh", "tclsh8.6"});
    const char* bin_dir = std::getenv("GXLINK_TEST_BIN_DIR");
    if (bin_dir != nullptr) shell.library = std::string(bin_dir) + "/lib/libgxlink.so";
    return !shell.tclsh.empty() && bin_dir != nullptr;
}

}  // namespace

TEST(HssiTclPackage, TclshLoadsTheLibrary) {
    TCL_SHELL shell;
    if (!find_shell(shell)) GTEST_SKIP() << "no tclsh on PATH or GXLINK_TEST_BIN_DIR unset";
    const std::string script = "load " + shell.library +
                               " Hssi\n"
                               "puts [package present ::vorlane::hssi]\n"
                               "puts [llength [lsearch -all -exact -index 0 [info loaded] {}]]\n";
    const CHILD_RESULT result = run_program(shell.tclsh, {}, sanitizer_preload_env(), script);
    EXPECT_TRUE(result.exited && result.exit_code == 0) << result.err;
    // Loaded by the shell's own `load`, the library registers no static package.
    EXPECT_EQ(result.out, "1.0\n0\n") << result.err;
}

TEST(HssiTclPackage, InitProvidesThePackage) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    EXPECT_EQ(Hssi_Init(interp), TCL_OK);
    ASSERT_EQ(Tcl_Eval(interp, "package present ::vorlane::hssi"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "1.0");
    EXPECT_EQ(Hssi_Unload(interp, 0), TCL_OK);
    // A different version already present is a failure, not success.
    Tcl_Interp* other = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_Eval(other, "package provide ::vorlane::hssi 0.9"), TCL_OK);
    EXPECT_EQ(Hssi_Init(other), TCL_ERROR);
    Tcl_DeleteInterp(other);
    Tcl_DeleteInterp(interp);
}

// With exception handling enabled, the load installs the fatal-error guard: a fatal
// signal in the shell ends it with exit code 2 and the fatal text.
TEST(HssiTclPackage, LoadInstallsTheFatalGuardWhenEnabled) {
    TCL_SHELL shell;
    if (!find_shell(shell)) GTEST_SKIP() << "no tclsh on PATH or GXLINK_TEST_BIN_DIR unset";
    auto env = sanitizer_preload_env();
    env.emplace("GXLINK_EH_ENABLED", "1");
    const std::string script = "load " + shell.library + " Hssi\nexec kill -SEGV [pid]\nputs survived\n";
    const CHILD_RESULT result = run_program(shell.tclsh, {}, env, script);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, "Fatal error: SE 11 thrown. The Vorlane Zenit software will now exit.\n");
    EXPECT_EQ(result.out, "");
}
