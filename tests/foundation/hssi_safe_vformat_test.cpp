// Brace-style safe formatting: the text, or "(unprintable)" and false when the arguments do not fit.
#include "foundation/hssi_format.h"

#include <gtest/gtest.h>

namespace {

TEST(HssiSafeVformat, FormatsOrYieldsUnprintable) {
    std::string out = "old";
    const std::string file = "hssi_insert_atoms_op.cpp";
    const int line = 42;
    EXPECT_TRUE(hssi_safe_vformat(out, "{}({}) hack", fmt::make_format_args(file, line)));
    EXPECT_EQ(out, "hssi_insert_atoms_op.cpp(42) hack");
    // A missing argument, and a string where a number format is asked for.
    EXPECT_FALSE(hssi_safe_vformat(out, "{} and {}", fmt::make_format_args(file)));
    EXPECT_EQ(out, "(unprintable)");
    out = "old";
    EXPECT_FALSE(hssi_safe_vformat(out, "{:d}", fmt::make_format_args(file)));
    EXPECT_EQ(out, "(unprintable)");
}

}  // namespace
