/*
 * Checks printf-style formatting that yields text even when the arguments do not fit: fitting ones
 * give the printf result, and others give a report with the format string and the arguments.
 * hssi_format_to_string returns that text, and the debug trace calls send it to the message sink.
 * The last tests cover failed assertions, from Boost and from HSSI_ASSERT, which surface as
 * internal errors. The message level, the sink and the initialised flag are shared state, so what
 * a trace test sees depends on the order of its steps.
 */
#include "foundation/hssi_format.h"

#include "foundation/hssi_assert.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/support/internal_error.h"

#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// First line of the report, newline included; the tests append the format line and the argument
// lines to it.
const char* const REPORT_HEAD = "ERROR: args not compatible with format string\n";

struct CASE {
    std::string actual;
    std::string expected;
};

// Gives the index along with a mismatch, since the pairs of a table are all compared on this one
// line.
void expect_cases(const std::vector<CASE>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

}  // namespace

TEST(HssiFormatToString, ArgumentsThatFitGiveThePrintfText) {
    const std::string net = "vccr_gxb";
    // The %zu case uses the largest 64-bit value, which would come out changed if it were narrowed
    // or made signed. In the last case one type prints in two ways: %d turns true into 1, while %s
    // gives the word false.
    expect_cases({
        {hssi_format_to_string(""), ""},
        {hssi_format_to_string("no conversions, 100%%"), "no conversions, 100%"},
        {hssi_format_to_string("Symbol %s does not belong to namespace %s", "ZB_PMA", "FPP"),
         "Symbol ZB_PMA does not belong to namespace FPP"},
        {hssi_format_to_string("%s/%s/%s/%s", "a", "b", "c", "d"), "a/b/c/d"},
        {hssi_format_to_string("net %s has %zu rails", net, uint64_t{18446744073709551615ULL}),
         "net vccr_gxb has 18446744073709551615 rails"},
        {hssi_format_to_string("%s %s %s", net, std::string("x"), std::string()), "vccr_gxb x "},
        {hssi_format_to_string("[%5d|%-4s|%.3f|%x|%u|%lld]", 42, "ab", 1.5, 255, 7u, -3LL),
         "[   42|ab  |1.500|ff|7|-3]"},
        {hssi_format_to_string("%d %s", true, false), "1 false"},
    });
}

TEST(HssiFormatToString, TooFewArgumentsGiveTheMismatchReport) {
    EXPECT_EQ(hssi_format_to_string("RSFEC index %d %d", 7),
              "ERROR: args not compatible with format string\nformat: RSFEC index %d %d\narg[0]: 7\n");
    // With no arguments at all, the report ends after the format line.
    EXPECT_EQ(hssi_format_to_string("%s"), std::string(REPORT_HEAD) + "format: %s\n");
}

// What the printf engine of the bundled {fmt} turns down, and what it lets through.
TEST(HssiFormatToString, WhatThePrintfEngineRejects) {
    const std::string head = REPORT_HEAD;
    // Integer and floating point are not converted into each other: %f refuses 7 and %d refuses
    // 2.5. The unknown %q and a lone % at the end are refused too, and the report repeats the
    // format unchanged.
    expect_cases({
        {hssi_format_to_string("%d", "abc"), head + "format: %d\narg[0]: abc\n"},
        {hssi_format_to_string("%s", 7), head + "format: %s\narg[0]: 7\n"},
        {hssi_format_to_string("%f", 7), head + "format: %f\narg[0]: 7\n"},
        {hssi_format_to_string("%d", 2.5), head + "format: %d\narg[0]: 2.5\n"},
        {hssi_format_to_string("%x", "ab"), head + "format: %x\narg[0]: ab\n"},
        {hssi_format_to_string("%q", 1), head + "format: %q\narg[0]: 1\n"},
        {hssi_format_to_string("50%", 1), head + "format: 50%\narg[0]: 1\n"},
        {hssi_format_to_string("%p", 1), head + "format: %p\narg[0]: 1\n"},
    });
    // -1 under %u is read as 32 unsigned bits, 2^32 - 1 = 4294967295, and 65 under %c is taken as
    // a character code.
    expect_cases({
        {hssi_format_to_string("%d", 1, 2), "1"},  // extra arguments are ignored
        {hssi_format_to_string("%s", static_cast<const char*>(nullptr)), "(null)"},
        {hssi_format_to_string("%c", 65), "A"},
        {hssi_format_to_string("%u", -1), "4294967295"},
        {hssi_format_to_string("%s", true), "true"},
    });
}

TEST(HssiFormatToString, ReportListsEveryArgumentAndContainsUnprintableOnes) {
    // The first conversion already fails, yet the report lists the second argument as well.
    EXPECT_EQ(hssi_format_to_string("%d of %s", "abc", 5),
              std::string(REPORT_HEAD) + "format: %d of %s\narg[0]: abc\narg[1]: 5\n");
    // A null C string prints under printf but not in the report's brace engine.
    EXPECT_EQ(hssi_format_to_string("%s %s %d", static_cast<const char*>(nullptr), "b"),
              std::string(REPORT_HEAD) + "format: %s %s %d\narg[0]: (unprintable)\narg[1]: b\n");
}

TEST(HssiSafeSprintf, ReplacesTheOutputAndSaysWhetherItFitted) {
    std::string out = "old";
    EXPECT_TRUE(hssi_safe_sprintf(out, "%d-%s", fmt::make_printf_args(3, "x")));
    EXPECT_EQ(out, "3-x");
    // The part 3- could be formatted before the second argument is found missing; the output must
    // hold the placeholder and not that partial text.
    EXPECT_FALSE(hssi_safe_sprintf(out, "%d-%s", fmt::make_printf_args(3)));
    EXPECT_EQ(out, "(unprintable)");
    EXPECT_TRUE(hssi_safe_sprintf(out, "", fmt::make_printf_args()));
    EXPECT_EQ(out, "");
}

TEST(HssiFormatMismatchReport, ReplacesTheOutput) {
    std::string out = "(unprintable)";
    // The format is copied as data, so braces in it must not be taken as the place of an argument.
    hssi_format_mismatch_report(out, "a {} b", 0, fmt::make_format_args());
    EXPECT_EQ(out, std::string(REPORT_HEAD) + "format: a {} b\n");
    // The count is passed apart from the arguments and has to agree with them: 0 above gives no
    // arg line, 2 here gives two.
    hssi_format_mismatch_report(out, "%d", 2, fmt::make_format_args(-4, "z"));
    EXPECT_EQ(out, std::string(REPORT_HEAD) + "format: %d\narg[0]: -4\narg[1]: z\n");
}

// Gives each trace test the same start, debug level 2 and an empty sink. Both live outside the
// fixture, so without the reset the lines of one test would show up in the next.
class HssiDebugTrace : public testing::Test {
protected:
    void SetUp() override {
        msg_set_debug_level(2);
        MSG_SINK::get().clear();
    }
    static const std::vector<std::string>& lines() { return MSG_SINK::get().debug_lines(); }
};

TEST_F(HssiDebugTrace, PrintsTheFormattedTextLiterally) {
    // The argument itself contains %s and %d. Running the finished text through a printf call
    // again would look for arguments that do not exist, so it must reach the sink as it stands.
    EXPECT_TRUE(hssi_debug_trace("Registering %s [Id: %u]", "rx_pma%s%d", 12u));
    EXPECT_TRUE(hssi_debug_printf(2, "%s-%d", "a", 3));
    // A mismatch still counts as shown: the call returns true and the report takes the place of
    // the message.
    EXPECT_TRUE(hssi_debug_trace("RSFEC index %d %d", 7));
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Registering rx_pma%s%d [Id: 12]",
                           "a-3",
                           "ERROR: args not compatible with format string\nformat: RSFEC index %d %d\narg[0]: 7\n",
                       }));
}

TEST_F(HssiDebugTrace, LevelDecidesWhatIsShownExceptForTheUncheckedForm) {
    // Levels up to and including the current one are shown: at 2, level 2 passes and 3 does not.
    EXPECT_TRUE(hssi_debug_level_enabled(2));
    EXPECT_FALSE(hssi_debug_level_enabled(3));
    msg_set_debug_level(1);
    EXPECT_FALSE(hssi_debug_level_enabled(2));
    EXPECT_FALSE(hssi_debug_trace("hidden %d", 1));
    EXPECT_TRUE(lines().empty());
    msg_set_debug_level(0);
    // Level 0 switches the checked output off, so 0 is not enabled even though it equals the
    // current level.
    EXPECT_FALSE(hssi_debug_level_enabled(0));
    EXPECT_TRUE(hssi_debug_trace_unchecked("P2X Registering OTERMs for atom %s [Id: %u] of type: %s", "a", 4u, "%s"));
    EXPECT_EQ(lines(), std::vector<std::string>{"P2X Registering OTERMs for atom a [Id: 4] of type: %s"});
}

TEST_F(HssiDebugTrace, NothingBeforeTheMessageSystemIsInitialised) {
    msg_initialized = false;
    // Counted before the query, to show that asking for the level creates no debug object while
    // the system is not ready. SetUp left the level at 2, so the flag alone causes the false
    // answer.
    const long objects = msg_d_objects_created();
    EXPECT_FALSE(hssi_debug_level_enabled(2));
    EXPECT_EQ(msg_d_objects_created(), objects);
    EXPECT_FALSE(hssi_debug_trace("early %d", 1));
    EXPECT_TRUE(lines().empty());
    // The flag is global, so it is set back for the tests that follow.
    msg_initialized = true;
}

TEST(HssiBoostAssertion, ReportsExpressionTagFileAndLine) {
    try {
        hssi_boost_assertion_failed("x > 0", "void f()", "some/file.cpp", 42);
        // Reached only if the handler returned, which would let the code after a failed assertion
        // run on.
        FAIL() << "returned";
    } catch (const INTERNAL_ERROR_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "x > 0");
        EXPECT_EQ(e.component(), "HSSI");
        EXPECT_EQ(e.file(), "some/file.cpp");
        EXPECT_EQ(e.line(), 42);
    }
}

// get on an unset boost::optional asserts inside the Boost header, and the failure has to arrive
// as an HSSI internal error instead of reading a value that is not there.
TEST(HssiBoostAssertion, EmptyOptionalIsAnInternalError) {
    const boost::optional<int> unset;
    try {
        (void)unset.get();
        FAIL() << "no internal error";
    } catch (const INTERNAL_ERROR_EXCEPTION& e) {
        // This wording comes from the Boost header, so a Boost release that phrases its assertion
        // differently changes it. File and line also belong to that header and are matched only
        // loosely.
        EXPECT_STREQ(e.what(), "this->is_initialized()");
        EXPECT_EQ(e.component(), "HSSI");
        EXPECT_NE(e.file().find("optional"), std::string::npos) << e.file();
        EXPECT_GT(e.line(), 0);
    }
}

TEST(HssiAssert, ReportsTheConditionText) {
    const int lanes = 3;
    // The condition is reported as written, with the name lanes and not its value 3.
    EXPECT_INTERNAL_ERROR(HSSI_ASSERT(lanes == 4), "lanes == 4");
    HSSI_ASSERT(lanes == 3);
}
