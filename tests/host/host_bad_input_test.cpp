// Bad input to the stand-in fitter: one clear error line naming the input and the problem, exit
// code 2, and no module phase runs.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

const char* const GOOD_DESIGN = R"({"atoms": [
  {"name": "pad", "type": "IO_PAD"},
  {"name": "ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "pad.PAD_OUT"}}
]})";

struct BAD_INPUT_CASE {
    const char* label;
    const char* design;    // written as design.json unless null
    const char* settings;  // written as settings.vsf unless null
    std::vector<std::string> args;
    const char* expected_error;  // the whole error line
};

void expect_one_error_line(const HOST_OUTPUT& output, const std::string& expected) {
    EXPECT_EQ(output.exit_code, 2);
    EXPECT_EQ(output.err, "gxlink-host: error: " + expected + "\n");
    EXPECT_EQ(output.out.find("Info: phase"), std::string::npos) << output.out;
}

const std::vector<BAD_INPUT_CASE> BAD_INPUT_CASES = {
    {"missing design",
     nullptr,
     nullptr,
     {"--design", "none.json"},
     "design file 'none.json': cannot be read (No such file or directory)"},
    {"missing settings",
     GOOD_DESIGN,
     nullptr,
     {"--design", "design.json", "--settings", "none.vsf"},
     "settings file 'none.vsf': cannot be read (No such file or directory)"},
    {"design is a folder", nullptr, nullptr, {"--design", "."}, "design file '.': not a regular file"},
    {"malformed JSON",
     "{\n  \"atoms\": [\n    {\"name\": \"a\", \"type\": \"IO_PAD\",}\n  ]\n}\n",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json', line 3, column 36: malformed JSON: syntax error while parsing object key - "
     "unexpected '}'; expected string literal"},
    {"truncated JSON",
     "{\"atoms\": [\n",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json', line 2, column 1: malformed JSON: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
    {"unknown atom type",
     R"({"atoms": [{"name": "a", "type": "FLUX_CAPACITOR"}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": unknown atom type \"FLUX_CAPACITOR\""},
    {"parameter out of range",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"io_standard": 4294967296}}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"io_standard\" is out of range"},
    {"unknown parameter",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"warp": 9}}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": unknown parameter \"warp\""},
    {"parameter of the wrong kind",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"io_standard": "fast"}}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"io_standard\" takes an integer"},
    {"dangling connection",
     R"({"atoms": [{"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "ghost.PAD_OUT"}}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": dangling connection IBUF_PAD_IN <- \"ghost.PAD_OUT\": no atom "
     "\"ghost\""},
    {"unknown port",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"},
                       {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"WARP_IN": "a.PAD_OUT"}}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": unknown input port \"WARP_IN\""},
    {"atom defined twice",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"}, {"name": "a", "type": "IO_PAD"}]})",
     nullptr,
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": defined twice"},
    {"assignment to an unknown target",
     GOOD_DESIGN,
     "set_location_assignment PIN_A1 -to nobody\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: unknown target \"nobody\""},
    {"unknown assignment name",
     GOOD_DESIGN,
     "\nset_instance_assignment -name WARP_SPEED 9 -to pad\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 2: set_instance_assignment: unknown assignment name \"WARP_SPEED\""},
    {"value of the wrong form",
     GOOD_DESIGN,
     "set_instance_assignment -name XCVR_USE_HQ_REFCLK MAYBE -to pad\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_USE_HQ_REFCLK takes ON or OFF, not "
     "\"MAYBE\""},
    {"instance assignment without a target",
     GOOD_DESIGN,
     "set_instance_assignment -name IO_STANDARD LVDS\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_instance_assignment: expected \"set_instance_assignment -name "
     "NAME VALUE -to TARGET\""},
    {"global assignment of an instance variable",
     GOOD_DESIGN,
     "set_global_assignment -name IO_STANDARD LVDS\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_global_assignment: IO_STANDARD is an instance assignment"},
    {"unbalanced braces",
     GOOD_DESIGN,
     "set_global_assignment -name OSC_OPTION {INTERNAL\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: missing close-brace"},
    {"unknown option", nullptr, nullptr, {"--warp"}, "unknown option \"--warp\" (see --help)"},
    {"option without its value", nullptr, nullptr, {"--design"}, "option --design needs a value"},
    {"bad family", nullptr, nullptr, {"--family", "ZQ"}, "option --family: expected ZB, ZC or ZE, not \"ZQ\""},
    {"bad size",
     nullptr,
     nullptr,
     {"--channels", "0"},
     "option --channels: expected a number from 1 to 128, not \"0\""},
    {"too many strips",
     nullptr,
     nullptr,
     {"--strips", "33"},
     "option --strips: expected a number from 1 to 32, not \"33\""},
    {"fabric too large",
     nullptr,
     nullptr,
     {"--fabric", "4000001"},
     "option --fabric: expected a number from 17 to 4000000, not \"4000001\""},
    {"ini without a value",
     nullptr,
     nullptr,
     {"--ini", "hssi_debug_msg"},
     "option --ini: expected name=value, not \"hssi_debug_msg\""},
    {"unknown example", nullptr, nullptr, {"--example", "zz"}, ""},
};

class HostBadInput : public ::testing::TestWithParam<BAD_INPUT_CASE> {};

TEST_P(HostBadInput, IsOneClearErrorLineAndExitCodeTwo) {
    const BAD_INPUT_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    if (c.design != nullptr) scratch.write("design.json", c.design);
    if (c.settings != nullptr) scratch.write("settings.vsf", c.settings);
    const HOST_OUTPUT output = run_host(c.args, scratch.dir());
    if (*c.expected_error == '\0') {  // the text names the examples folder of the build
        EXPECT_EQ(output.exit_code, 2);
        EXPECT_EQ(std::count(output.err.begin(), output.err.end(), '\n'), 1) << output.err;
        EXPECT_NE(output.err.find("no example \"zz\""), std::string::npos) << output.err;
        return;
    }
    expect_one_error_line(output, c.expected_error);
}

std::string case_name(const ::testing::TestParamInfo<BAD_INPUT_CASE>& info) {
    std::string name;
    for (const char* p = info.param.label; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, HostBadInput, ::testing::ValuesIn(BAD_INPUT_CASES), case_name);

// Nothing in a settings file can run anything but the three assignment commands: not directly, not
// through a namespace path, not inside a substitution.
struct TCL_ATTEMPT {
    const char* label;
    const char* script;
    const char* command;  // the command the error names
};

class HostSettingsSafety : public ::testing::TestWithParam<TCL_ATTEMPT> {};

TEST_P(HostSettingsSafety, OnlyTheAssignmentCommandsExist) {
    const TCL_ATTEMPT& attempt = GetParam();
    HOST_SCRATCH scratch;
    scratch.write("design.json", GOOD_DESIGN);
    scratch.write("settings.vsf",
                  std::string("set_global_assignment -name OSC_OPTION INTERNAL\n") + attempt.script + "\n");
    const HOST_OUTPUT output =
        run_host({"--channels", "1", "--design", "design.json", "--settings", "settings.vsf"}, scratch.dir());
    if (*attempt.command == '\0') {
        expect_one_error_line(output,
                              "settings file 'settings.vsf', line 2: can't read \"env(HOME)\": no such variable");
    } else {
        expect_one_error_line(output, "settings file 'settings.vsf', line 2: command \"" +
                                          std::string(attempt.command) +
                                          "\" is not allowed (only set_location_assignment, set_instance_assignment "
                                          "and set_global_assignment)");
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostSettingsSafety,
    ::testing::Values(TCL_ATTEMPT{"exec", "exec touch pwned", "exec"}, TCL_ATTEMPT{"open", "open pwned w", "open"},
                      TCL_ATTEMPT{"source", "source /etc/passwd", "source"}, TCL_ATTEMPT{"puts", "puts hello", "puts"},
                      TCL_ATTEMPT{"set", "set x 1", "set"}, TCL_ATTEMPT{"proc", "proc p {} {}", "proc"},
                      TCL_ATTEMPT{"while", "while 1 {}", "while"},
                      TCL_ATTEMPT{"interp", "interp create child", "interp"},
                      TCL_ATTEMPT{"load", "load libc.so.6", "load"},
                      TCL_ATTEMPT{"namespaced", "::tcl::string::match a a", "::tcl::string::match"},
                      TCL_ATTEMPT{"oo", "::oo::class create c", "::oo::class"},
                      TCL_ATTEMPT{"substitution", "set_global_assignment -name OSC_OPTION [exec touch pwned]", "exec"},
                      TCL_ATTEMPT{"substitution_in_target",
                                  "set_instance_assignment -name IO_STANDARD LVDS -to [file delete pad]", "file"},
                      // Nor does it read the process's variables.
                      TCL_ATTEMPT{"environment", "set_global_assignment -name OSC_OPTION $env(HOME)", ""}),
    [](const ::testing::TestParamInfo<TCL_ATTEMPT>& info) { return std::string(info.param.label); });

}  // namespace
