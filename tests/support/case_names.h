// The names of the cases of parameterised suites. GoogleTest lists each case by the name its suite's
// generator gives it, followed by the parameter as printed, and CTest's test names are those names: a
// name says what the case is, and neither it nor the printed parameter may hold a byte dump or an
// address, which would differ from one build to the next. Every case struct therefore has a PrintTo
// (next to it, where argument-dependent lookup finds it) that prints what the case is in a few words,
// and `CASE_NAME` makes those words the case's name.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// `text` as a GoogleTest name: letters, digits and underscores are kept, an apostrophe within a word is
// dropped, every other run of characters becomes one underscore (none at either end), and a minus sign
// that starts a number becomes "minus", so that 1 and -1 name different cases ("a user's shoreline; the
// first" gives "a_users_shoreline_the_first", "RX_GAIN = \"-1\"" gives "RX_GAIN_minus1").
std::string test_case_name(std::string_view text);

// The name generator of a parameterised suite: the printed parameter as a GoogleTest name.
struct CASE_NAME {
    template <typename PARAM> std::string operator()(const ::testing::TestParamInfo<PARAM>& info) const {
        return test_case_name(::testing::PrintToString(info.param));
    }
};

// A generated part's family prints as its tag ("ZB").
enum class SYNTH_XCVR_FAMILY;
void PrintTo(SYNTH_XCVR_FAMILY family, std::ostream* os);
