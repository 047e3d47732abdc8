/*
 * Checks that profiling scopes count calls per tag and name, and how the C-string helpers treat
 * null, prefixes and negative numbers.
 */
#include "platform/gen/gen_profile.h"
#include "platform/gen/gen_profile_testing.h"
#include "platform/gen/gen_string.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(GenProfile, ScopesCountCallsUnderTheirTag) {
    for (int i = 0; i < 3; ++i) {
        GEN_PROFILER outer("HSSI", "HSSI_UTIL::init");
        GEN_PROFILER inner("HSSI", "HSSI_DEVICE_INFO::init");
    }
    GEN_PROFILE_BINS::close();  // closing with nothing open does nothing
    // Both scopes close at the end of each pass through the loop, so three passes give three calls
    // each.
    EXPECT_EQ(gen_profile_bins_call_count("HSSI", "HSSI_UTIL::init"), 3);
    EXPECT_EQ(gen_profile_bins_call_count("HSSI", "HSSI_DEVICE_INFO::init"), 3);
    EXPECT_EQ(gen_profile_bins_call_count("OTHER", "HSSI_UTIL::init"), 0);
    // The inner scope closes before the outer one, so the outer time includes the inner time.
    EXPECT_GE(gen_profile_bins_seconds("HSSI", "HSSI_UTIL::init"),
              gen_profile_bins_seconds("HSSI", "HSSI_DEVICE_INFO::init"));
    std::ostringstream out;
    gen_profile_bins_print(out);
    EXPECT_NE(out.str().find("HSSI HSSI_UTIL::init 3 "), std::string::npos) << out.str();
}

TEST(GenString, Helpers) {
    EXPECT_EQ(gen_stricmp("Hssi_Pma", "HSSI_PMA"), 0);
    EXPECT_LT(gen_stricmp("abc", "abd"), 0);
    EXPECT_GT(gen_stricmp("abc", "ab"), 0);
    EXPECT_EQ(gen_stricmp(nullptr, nullptr), 0);
    // Null compares equal to null and sorts before a real string.
    EXPECT_LT(gen_stricmp(nullptr, "a"), 0);
    EXPECT_EQ(gen_atoi(nullptr), 0);
    EXPECT_EQ(gen_atoi("-42x"), -42);
    // The sign is written before the magnitude, so -255 in base 16 is "-ff".
    EXPECT_EQ(gen_itoa(-255, 16), "-ff");
    EXPECT_EQ(gen_itoa(0), "0");
    EXPECT_EQ(gen_toupper("zb_pma"), "ZB_PMA");
}
