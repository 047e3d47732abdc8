// Voltage sets as bit masks over a supply's ascending valid voltages.
#include "power/hssi_voltage_set_codec.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using CODEC = HSSI_VOLTAGE_SET_CODEC;

// Bit i of a mask stands for the i-th voltage of the list, so the lists must ascend. For supply
// 30, bit 0 is 900 mV, bit 1 is 1030 mV and bit 2 is 1120 mV.
const HSSI_SUPPLY_VOLTAGES_MAP VALID = {
    {30, {900, 1030, 1120}},
    {34, {1200, 1800}},
    {99, {1000}},
};

// A supply with n valid voltages 1000, 1010, ...
HSSI_SUPPLY_VOLTAGES_MAP supply_with(int supply, int n) {
    std::vector<int> voltages(static_cast<size_t>(n));
    // iota counts in steps of one, so it starts at 100 and the loop scales by ten: n = 3 gives
    // 1000, 1010, 1020.
    std::iota(voltages.begin(), voltages.end(), 100);
    for (int& v : voltages) v *= 10;
    return {{supply, voltages}};
}

TEST(HssiVoltageSetCodec, EncodeAndDecodeAreInverse) {
    struct CASE {
        int supply;
        std::vector<int> voltages;
        int mask;
        std::vector<int> decoded;  // ascending
    };
    // The input order does not matter: {1120, 900} sets bits 2 and 0, which is 5, and decodes to
    // {900, 1120}.
    const CASE cases[] = {
        {30, {}, 0, {}},
        {30, {900}, 0b001, {900}},
        {30, {1120, 900}, 0b101, {900, 1120}},
        {30, {1030, 1030}, 0b010, {1030}},  // a duplicate sets the same bit
        {30, {900, 1030, 1120}, 0b111, {900, 1030, 1120}},
        {34, {1800}, 0b10, {1800}},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(CODEC::encode_voltage_set(VALID, c.supply, c.voltages), c.mask) << c.mask;
        // The old contents must disappear, which shows that decoding replaces the output instead
        // of adding to it.
        std::vector<int> out = {1, 2, 3};
        CODEC::decode_voltage_set(VALID, out, c.supply, c.mask);
        EXPECT_EQ(out, c.decoded) << c.mask;
    }
}

TEST(HssiVoltageSetCodec, FourteenVoltagesFillTheMaskAndFifteenAreAnInternalError) {
    const HSSI_SUPPLY_VOLTAGES_MAP fourteen = supply_with(7, 14);
    EXPECT_EQ(CODEC::encode_voltage_set(fourteen, 7, fourteen.at(7)), (1 << 14) - 1);
    std::vector<int> out;
    // A mask of -1 has every bit set; bits beyond the list are ignored, so it decodes to all
    // fourteen voltages.
    CODEC::decode_voltage_set(fourteen, out, 7, -1);
    EXPECT_EQ(out, fourteen.at(7));

    const HSSI_SUPPLY_VOLTAGES_MAP fifteen = supply_with(7, 15);
    // The length of the valid list is checked even when there is nothing to encode.
    EXPECT_INTERNAL_ERROR(CODEC::encode_voltage_set(fifteen, 7, {}), "sorted_valid_voltages.size() < 15");
    EXPECT_INTERNAL_ERROR(CODEC::decode_voltage_set(fifteen, out, 7, 1), "sorted_valid_voltages.size() < 15");
}

TEST(HssiVoltageSetCodec, ArgumentsOutsideTheValidListAreInternalErrors) {
    std::vector<int> out;
    // An unknown supply is refused even with an empty set or a zero mask.
    EXPECT_INTERNAL_ERROR(CODEC::encode_voltage_set(VALID, 31, {}),
                          "iter != m_power_supply_to_valid_voltages_map.end()");
    EXPECT_INTERNAL_ERROR(CODEC::decode_voltage_set(VALID, out, 31, 0),
                          "iter != m_power_supply_to_valid_voltages_map.end()");
    // The size check counts duplicates: three entries exceed the two valid voltages, although only
    // two differ.
    EXPECT_INTERNAL_ERROR(CODEC::encode_voltage_set(VALID, 34, {1200, 1800, 1200}),
                          "voltages.size() <= sorted_valid_voltages.size()");
    // A voltage must match an entry exactly; lying between 1200 and 1800 is not enough.
    EXPECT_INTERNAL_ERROR(CODEC::encode_voltage_set(VALID, 34, {1500}), "find_result != sorted_valid_voltages.end()");
}

TEST(HssiVoltageSetCodec, SupplyIndexIsThePositionAmongTheSupplies) {
    // The index follows the ascending supply numbers, so 99 gives 2 and the gaps do not count.
    EXPECT_EQ(CODEC::supply_index(VALID, 30), 0u);
    EXPECT_EQ(CODEC::supply_index(VALID, 34), 1u);
    EXPECT_EQ(CODEC::supply_index(VALID, 99), 2u);
    EXPECT_INTERNAL_ERROR(CODEC::supply_index(VALID, 32), "id < m_power_supply_to_valid_voltages_map.size()");
}

}  // namespace
