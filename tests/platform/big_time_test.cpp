/*
 * Checks how BIG_TIME reads decimal text and prints itself. A value is kept as a whole number of
 * base units together with the unit it was given in, so the first test compares both parts after
 * parsing, and the second prints one rate in several units and precisions.
 */
#include "platform/gen/big_time.h"

#include <gtest/gtest.h>

TEST(BigTime, ReadsDecimalTexts) {
    const struct {
        const char* text;
        TIME_UNIT unit;
        bool ok;
        // Compared only in rows that parse; the 0 in the failing rows is never read.
        int64_t base;
    } cases[] = {
        {"5000", TIME_UNIT_MHZ, true, 5000000000},
        {"14.4", TIME_UNIT_GHZ, true, 14400000000},
        {"-3.25", TIME_UNIT_NS, true, -3250000},
        {"0.0000015", TIME_UNIT_MHZ, true, 2},  // beyond the precision: rounded
        {"+7", TIME_UNIT_HZ, true, 7},
        {"7.", TIME_UNIT_HZ, true, 7},
        {".5", TIME_UNIT_KHZ, true, 500},
        {"", TIME_UNIT_MHZ, false, 0},
        {"-", TIME_UNIT_MHZ, false, 0},
        {"12 MHz", TIME_UNIT_MHZ, false, 0},
        {"1e3", TIME_UNIT_MHZ, false, 0},
        {"99999999999999999999", TIME_UNIT_MHZ, false, 0},
        {"5", TIME_UNIT_NONE, false, 0},
    };
    for (const auto& c : cases) {
        // Seeded with -1 s, which no row produces, so a failed parse can be seen to leave the
        // output untouched.
        BIG_TIME out = BIG_TIME::from_base(-1, TIME_UNIT_S);
        EXPECT_EQ(BIG_TIME::from_string(c.text, c.unit, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out.get_base_value(), c.base) << c.text;
            EXPECT_EQ(out.get_unit(), c.unit) << c.text;
        } else {
            EXPECT_EQ(out, BIG_TIME::from_base(-1, TIME_UNIT_S)) << c.text;
        }
    }
}

TEST(BigTime, PrintsInAnyUnitOfItsScale) {
    const BIG_TIME rate(10312.5, TIME_UNIT_MBPS);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TIME_UNIT_MBPS), 6);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TIME_UNIT_HZ), 0);
    EXPECT_EQ(rate.to_string_without_unit(TIME_UNIT_MBPS, 6), "10312.5");
    // The precision is an upper limit: trailing zeros are dropped, so 9 digits still print as
    // 10.3125, while 2 digits cut it to 10.31.
    EXPECT_EQ(rate.to_string_without_unit(TIME_UNIT_GBPS, 9), "10.3125");
    EXPECT_EQ(rate.to_string_without_unit(TIME_UNIT_GBPS, 2), "10.31");
    EXPECT_EQ(rate.to_string_without_unit(TIME_UNIT_MBPS, 0), "10313");  // half away from zero
    EXPECT_EQ(rate.to_string(TIME_UNIT_GBPS, 9), "10.3125 Gbps");
    EXPECT_EQ(BIG_TIME(-0.25, TIME_UNIT_NS).to_string_without_unit(TIME_UNIT_PS, 3), "-250");
    EXPECT_EQ(rate.halved().get_value(), 5156.25);
}
