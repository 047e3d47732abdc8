// The scripting package: a real Tcl shell loads the built library as the package "Hssi", and the
// package's commands check their arguments in an interpreter.
#include "host_ops/hssi_tcl_package.h"

#include "host_ops/hssi_tcl_args_auto.h"
#include "platform/ktcl/ktcl_package.h"

#include "foundation/hssi_fatal_handlers.h"
#include "tests/support/hssi_child_process.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Tests the package in two settings. Some tests start a real tclsh as a child process, feed it a
// script that loads the built library or requires the package, and compare exit code, output and
// error text; they are skipped when no shell or library directory is known. The others work in
// this process, either calling the look-up functions directly or installing the commands in a Tcl
// interpreter and evaluating scripts there. The look-up tables set out rules that the command
// tests meet again: options may be shortened while they stay unambiguous, listed values may not.
struct TCL_SHELL {
    std::string tclsh;
    std::string library;
};

// Skips the calling test when there is no shell or no built library.
bool find_shell(TCL_SHELL& shell) {
    // Either name will do, as some systems install the shell only with its version in the name.
    shell.tclsh = find_on_path({"tclsh", "tclsh8.6"});
    const char* bin_dir = std::getenv("GXLINK_TEST_BIN_DIR");
    // A std::string must not be built from a null pointer, so library stays empty when the
    // variable is unset.
    if (bin_dir != nullptr) shell.library = std::string(bin_dir) + "/lib/libgxlink.so";
    return !shell.tclsh.empty() && bin_dir != nullptr;
}

}  // namespace

TEST(HssiTclPackage, TclshLoadsTheLibrary) {
    TCL_SHELL shell;
    if (!find_shell(shell)) GTEST_SKIP() << "no tclsh on PATH or GXLINK_TEST_BIN_DIR unset";
    // The word after the path is the prefix from which Tcl's load forms the name Hssi_Init. The
    // last command counts the entries of info loaded whose file name is empty, which is how Tcl
    // lists statically registered packages.
    const std::string script = "load " + shell.library +
                               " Hssi\n"
                               "puts [package present ::vorlane::hssi]\n"
                               "puts [llength [lsearch -all -exact -index 0 [info loaded] {}]]\n";
    // A library built with a sanitizer needs that runtime in the process from the start, and a
    // stock tclsh does not bring it, hence the extra environment.
    const CHILD_RESULT result = run_program(shell.tclsh, {}, sanitizer_preload_env(), script);
    EXPECT_TRUE(result.exited && result.exit_code == 0) << result.err;
    // Loaded by the shell's own `load`, the library registers no static package.
    EXPECT_EQ(result.out, "1.0\n0\n") << result.err;
}

// The shell finds the package through the library folder's index, and its commands answer there.
TEST(HssiTclPackage, TclshRequiresThePackage) {
    TCL_SHELL shell;
    if (!find_shell(shell)) GTEST_SKIP() << "no tclsh on PATH or GXLINK_TEST_BIN_DIR unset";
    // The variable can be read without a null check because find_shell succeeds only when it is
    // set.
    const std::string script = "lappend auto_path " + std::string(std::getenv("GXLINK_TEST_BIN_DIR")) +
                               "/lib\n"
                               "puts [package require ::vorlane::hssi]\n"
                               "puts [hpp_create_protocol -channel_t duplex -channels 2 pcie]\n"
                               "puts [catch {hpp_create_protocol -ch 2 pcie} message]\n"
                               "puts $message\n";
    const CHILD_RESULT result = run_program(shell.tclsh, {}, sanitizer_preload_env(), script);
    EXPECT_TRUE(result.exited && result.exit_code == 0) << result.err;
    // The short form -channel_t comes back as channel_type. The option -ch fits both channel_type
    // and channels, so catch prints 1 and the message follows; as the error is caught, the shell
    // still exits with 0.
    EXPECT_EQ(result.out, "1.0\nchannel_type duplex channels 2 protocol_name pcie\n1\n"
                          "hpp_create_protocol: unknown or ambiguous option \"-ch\"\n")
        << result.err;
}

TEST(HssiTclPackage, InitProvidesThePackage) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    EXPECT_EQ(Hssi_Init(interp), TCL_OK);
    ASSERT_EQ(Tcl_Eval(interp, "package present ::vorlane::hssi"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "1.0");
    EXPECT_EQ(Hssi_Unload(interp, 0), TCL_OK);
    // A different version already present is a failure, not success.
    Tcl_Interp* other = Tcl_CreateInterp();
    // Tcl refuses a second version of a package in one interpreter. With 0.9 in place, providing
    // 1.0 fails, and Hssi_Init has to pass that failure on.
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
    // Set only in the child's environment, so this process and the other tests' shells are not
    // affected.
    env.emplace("GXLINK_EH_ENABLED", "1");
    // The shell sends the signal to its own process id. The word survived would be printed only if
    // the script ran on, so the empty output checked below shows that it did not.
    const std::string script = "load " + shell.library + " Hssi\nexec kill -SEGV [pid]\nputs survived\n";
    const CHILD_RESULT result = run_program(shell.tclsh, {}, env, script);
    EXPECT_TRUE(result.exited);
    // The child ends by a normal exit with code 2, not by the signal itself, which is why exited
    // is true. The 11 in the text is the number of SIGSEGV on Linux.
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, "Fatal error: SE 11 thrown. The Vorlane Zenit software will now exit.\n");
    EXPECT_EQ(result.out, "");
}

// --- the commands' look-ups ---------------------------------------------------------------

TEST(HssiTclArgs, ArgumentLookupResolvesOnlyUnsharedAbbreviations) {
    struct CASE {
        HSSI_TCL_COMMAND command;
        const char* text;
        // The expected id is 0 for text that is unknown or ambiguous, and HSSI_AUTO_ARG_NONE for
        // empty or null text.
        int id;
    };
    // A prefix resolves when just one argument of the given command starts with it, so the same
    // text can differ by command: s means strip_num for hpp_lock_pll, but is shared with
    // start_ch_num in hpp_lock_protocol, where sta is the shortest form that works. A full name
    // wins even when it also begins another: h gives the argument h, although help starts with it
    // too.
    const CASE cases[] = {
        {HSSI_HPP_CREATE_PROTOCOL, "ch", 0},  // channel_type and channels
        {HSSI_HPP_CREATE_PROTOCOL, "channel", 0},
        {HSSI_HPP_CREATE_PROTOCOL, "channel_", HSSI_AUTO_ARG_CHANNEL_TYPE},
        {HSSI_HPP_CREATE_PROTOCOL, "channel_t", HSSI_AUTO_ARG_CHANNEL_TYPE},
        {HSSI_HPP_CREATE_PROTOCOL, "channels", HSSI_AUTO_ARG_CHANNELS},
        {HSSI_HPP_CREATE_PROTOCOL, "c", 0},
        {HSSI_HPP_CREATE_PROTOCOL, "a", HSSI_AUTO_ARG_ATTRIBUTES},
        {HSSI_HPP_CREATE_PROTOCOL, "attribut", HSSI_AUTO_ARG_ATTRIBUTES},
        {HSSI_HPP_CREATE_PROTOCOL, "channels_", 0},
        {HSSI_HPP_CREATE_PROTOCOL, "pll_name", 0},  // another command's argument
        {HSSI_HPP_REPORT_PLL, "a", HSSI_AUTO_ARG_ALL},
        {HSSI_HPP_REPORT_PROTOCOL, "al", HSSI_AUTO_ARG_ALL},
        {HSSI_HPP_UNLOCK_PLL, "a", 0},
        {HSSI_HPP_LOCK_PLL, "s", HSSI_AUTO_ARG_STRIP_NUM},
        {HSSI_HPP_LOCK_PROTOCOL, "s", 0},
        {HSSI_HPP_LOCK_PROTOCOL, "st", 0},
        {HSSI_HPP_LOCK_PROTOCOL, "sta", HSSI_AUTO_ARG_START_CH_NUM},
        {HSSI_HPP_CREATE_DEVICE, "p", HSSI_AUTO_ARG_PART_NAME},
        {HSSI_HPP_CREATE_DEVICE, "part_nam", HSSI_AUTO_ARG_PART_NAME},
        {HSSI_HPP_CREATE_DEVICE, "h", HSSI_AUTO_ARG_H},
        {HSSI_HPP_CREATE_DEVICE, "he", HSSI_AUTO_ARG_HELP},
        {HSSI_HPP_CREATE_PLL, "hel", HSSI_AUTO_ARG_HELP},
        {HSSI_HPP_CREATE_PLL, "l", HSSI_AUTO_ARG_LONG_HELP},
        {HSSI_HPP_CREATE_PLL, "long_hel", HSSI_AUTO_ARG_LONG_HELP},
        {HSSI_HPP_CREATE_PLL, "u", HSSI_AUTO_ARG_USE_MCGB},
        {HSSI_HPP_CREATE_PLL, "use_mcgb", 0},  // names are case-sensitive
        {HSSI_HPP_CREATE_PLL, "", HSSI_AUTO_ARG_NONE},
        {HSSI_HPP_CREATE_PLL, nullptr, HSSI_AUTO_ARG_NONE},
    };
    for (const CASE& c : cases) {
        // The null row needs the substitute text, since a null character pointer must not be
        // streamed.
        EXPECT_EQ(hssi_auto_argument_lookup(c.command, c.text), c.id)
            << hssi_tcl_command_name(c.command) << " \"" << (c.text ? c.text : "(null)") << "\"";
    }
}

TEST(HssiTclArgs, ValuesMatchOnlyByFullName) {
    EXPECT_EQ(hssi_auto_value_lookup("x1nonbonded"), HSSI_AUTO_VALUE_X1NONBONDED);
    // Long enough to tell the bonding types apart, yet refused: values, unlike options, have no
    // short forms.
    EXPECT_EQ(hssi_auto_value_lookup("x1non"), 0);
    EXPECT_EQ(hssi_auto_value_lookup("Y"), 0);
    EXPECT_EQ(hssi_auto_value_lookup(""), HSSI_AUTO_VALUE_NONE);
    EXPECT_EQ(hssi_auto_value_lookup(nullptr), HSSI_AUTO_VALUE_NONE);
    // The name functions return the exact spelling, including the capitals that the look-up
    // insists on.
    EXPECT_STREQ(hssi_auto_argument_name(HSSI_AUTO_ARG_USE_MCGB), "use_MCGB");
    EXPECT_STREQ(hssi_auto_value_name(HSSI_AUTO_VALUE_Y), "y");
}

// Unknown text may come from a user and gets a quiet 0 from the look-ups. An illegal id can only
// come from calling code, so it raises an internal error; a caller must therefore test for 0
// before asking for a name.
TEST(HssiTclArgs, IllegalIdsAreInternalErrors) {
    EXPECT_INTERNAL_ERROR(hssi_auto_argument_name(HSSI_AUTO_ARG_NONE),
                          "The calling function has passed an illegal HSSI_AUTO_ARGUMENT_ENUM");
    EXPECT_INTERNAL_ERROR(hssi_auto_value_name(0), "The calling function has passed an illegal HSSI_AUTO_VALUE_ENUM");
}

// --- the commands in an interpreter -------------------------------------------------------

TEST(HssiTclPackage, CommandsCheckTheirArguments) {
    // The scripts run one after another in a single interpreter, so the rows that succeed after
    // failing ones also show that an error does not spoil later commands.
    struct CASE {
        const char* script;
        // The Tcl return code decides how the text is compared: in full for TCL_OK, by its start
        // for TCL_ERROR.
        int code;
        const char* result;  // the result, or for an error the start of its message
    };
    // Accepted options come back under their full names in the command's own order, with the
    // positional name last: -channel_t, -channels, -bonding_type return as bonding_type,
    // channel_type, channels. After -- a word is positional even with a dash, as -dashed shows. An
    // option takes the next word as its value whatever it looks like, so -channels -1 is a bad
    // value and not an unknown option. The count 99999999999 is refused as it exceeds 32 bits. In
    // the report commands -all replaces the name, and -h or -long_help answers without the
    // required arguments.
    const CASE cases[] = {
        {"hpp_create_device -part_name P1", TCL_OK, "part_name P1"},
        {"hpp_create_device -p P1", TCL_OK, "part_name P1"},
        {"hpp_create_protocol -channel_t tx -channels 4 -bonding_type x6_xnbonding pcie", TCL_OK,
         "bonding_type x6_xnbonding channel_type tx channels 4 protocol_name pcie"},
        {"hpp_create_protocol -a {k v} -channels 0 -- -dashed", TCL_OK,
         "attributes {k v} channels 0 protocol_name -dashed"},
        {"hpp_create_protocol -ch 4 pcie", TCL_ERROR, "hpp_create_protocol: unknown or ambiguous option \"-ch\""},
        {"hpp_create_protocol -channels 4 -bonding_type x1non pcie", TCL_ERROR,
         "hpp_create_protocol: bad value \"x1non\" for -bonding_type: must be x1nonbonded, xnnonbonded, "
         "x6_xnbonding or fbck_compensation_bonding"},
        {"hpp_create_protocol -channels four pcie", TCL_ERROR,
         "hpp_create_protocol: bad value \"four\" for -channels: must be a non-negative integer"},
        {"hpp_create_protocol -channels -1 pcie", TCL_ERROR, "hpp_create_protocol: bad value \"-1\""},
        {"hpp_create_protocol -channels 99999999999 pcie", TCL_ERROR, "hpp_create_protocol: bad value"},
        {"hpp_create_protocol -attributes \"{a\" -channels 1 pcie", TCL_ERROR,
         "hpp_create_protocol: bad value \"{a\" for -attributes: must be a list"},
        {"hpp_create_protocol pcie -channels", TCL_ERROR, "hpp_create_protocol: missing value for -channels"},
        {"hpp_create_protocol pcie", TCL_ERROR, "hpp_create_protocol: missing required option -channels"},
        {"hpp_create_protocol -channels 4", TCL_ERROR, "hpp_create_protocol: missing argument <protocol_name>"},
        {"hpp_create_protocol -channels 4 pcie sata", TCL_ERROR, "hpp_create_protocol: too many arguments at \"sata\""},
        {"hpp_create_protocol -channels 4 -channels 5 pcie", TCL_ERROR,
         "hpp_create_protocol: option -channels given twice"},
        {"hpp_create_protocol - pcie", TCL_ERROR, "hpp_create_protocol: missing option name after \"-\""},
        {"hpp_lock_protocol -s 0 -start_ch_num 2 pcie", TCL_ERROR, "hpp_lock_protocol: unknown or ambiguous"},
        {"hpp_lock_protocol -strip_num 1 -start_ch_num 2 pcie", TCL_OK,
         "start_ch_num 2 strip_num 1 protocol_name pcie"},
        {"hpp_unlock_protocol pcie", TCL_OK, "protocol_name pcie"},
        {"hpp_report_protocol -all", TCL_OK, "all 1"},
        {"hpp_report_protocol", TCL_ERROR, "hpp_report_protocol: missing argument <protocol_name>"},
        {"hpp_create_pll -to_protocols {pcie sata} -use_MCGB y -pll_type lc atx0", TCL_OK,
         "pll_type lc to_protocols {pcie sata} use_MCGB y pll_name atx0"},
        {"hpp_create_pll -to_protocols pcie -use_MCGB yes atx0", TCL_ERROR,
         "hpp_create_pll: bad value \"yes\" for -use_MCGB: must be n or y"},
        {"hpp_lock_pll -s 1 -pll_num 3 atx0", TCL_OK, "pll_num 3 strip_num 1 pll_name atx0"},
        {"hpp_lock_pll -s 2 -pll_num 3 atx0", TCL_ERROR,
         "hpp_lock_pll: bad value \"2\" for -strip_num: must be 0 or 1"},
        {"hpp_unlock_pll -a atx0", TCL_ERROR, "hpp_unlock_pll: unknown or ambiguous option \"-a\""},
        {"hpp_report_pll -a", TCL_OK, "all 1"},
        {"hpp_create_pll -h", TCL_OK,
         "usage: hpp_create_pll ?-pll_type <value>? -to_protocols <list> ?-use_MCGB <value>? <pll_name>"},
        {"hpp_create_device -long_help", TCL_OK,
         "usage: hpp_create_device -part_name <value>\n  part_name: value, required"},
    };
    Tcl_Interp* interp = Tcl_CreateInterp();
    // Fatal on failure, because without the commands every row below would fail for the same
    // reason.
    ASSERT_EQ(Hssi_Init(interp), TCL_OK);
    for (const CASE& c : cases) {
        const int code = Tcl_Eval(interp, c.script);
        // Copied at once, since the next evaluation replaces the interpreter's result.
        const std::string result = Tcl_GetStringResult(interp);
        EXPECT_EQ(code, c.code) << c.script << " → " << result;
        if (c.code == TCL_OK) {
            EXPECT_EQ(result, c.result) << c.script;
        } else {
            // Only the start is compared, so a row may stop early, as the one for -1 does right
            // after the quoted value.
            EXPECT_TRUE(result.starts_with(c.result)) << c.script << " → " << result;
        }
    }
    // Unloading the package takes its commands away again.
    ASSERT_EQ(Tcl_Eval(interp, "llength [info commands hpp_*]"), TCL_OK);
    // Counting the commands first shows that the pattern finds them, so the empty list after the
    // unload means they were removed and not that the pattern is wrong.
    EXPECT_STREQ(Tcl_GetStringResult(interp), "9");
    EXPECT_EQ(Hssi_Unload(interp, 0), TCL_OK);
    ASSERT_EQ(Tcl_Eval(interp, "info commands hpp_*"), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "");
    // The same command succeeded in the table with the short form -a, so this error comes from the
    // command being gone.
    EXPECT_EQ(Tcl_Eval(interp, "hpp_report_pll -all"), TCL_ERROR);
    Tcl_DeleteInterp(interp);
}

// The package's own registration works on the scripting layer's interpreter and needs one.
TEST(HssiTclPackage, RegisteringNeedsAnInterpreter) {
    // The internal errors below are raised only while the scripting layer has no interpreter, so a
    // test that sets one has to clear it again.
    ASSERT_EQ(ktcl_get_interpreter(), nullptr);
    EXPECT_INTERNAL_ERROR(hssi_hssi_register_tcl(), "A Tcl interpreter must exist before registering ::vorlane::hssi!");
    EXPECT_INTERNAL_ERROR(hssi_hssi_unregister_tcl(),
                          "A Tcl interpreter must exist before unregistering ::vorlane::hssi!");
}

TEST(HssiTclPackage, RegistersWithTheScriptingLayersInterpreter) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    // The registration takes no argument and works on the interpreter set here, so this has to
    // come before it.
    ktcl_set_interpreter(interp);
    EXPECT_EQ(hssi_hssi_register_tcl(), TCL_OK);
    ASSERT_EQ(Tcl_Eval(interp, "hpp_unlock_protocol pcie"), TCL_OK) << Tcl_GetStringResult(interp);
    // The interpreter itself stays alive and set, so the failure of the next command shows that
    // unregistering removed it.
    hssi_hssi_unregister_tcl();
    EXPECT_EQ(Tcl_Eval(interp, "hpp_unlock_protocol pcie"), TCL_ERROR);
    // Cleared before the deletion, so the scripting layer is not left with a pointer to a deleted
    // interpreter and the test that expects none can run after this one.
    ktcl_set_interpreter(nullptr);
    Tcl_DeleteInterp(interp);
}
