/*
 * Writes an element description's four maps through a befriended accessor struct, one setter per
 * kind of data. Each setter returns the description it was given, so calls can be nested around
 * one another.
 */
#include "platform/dev/dev_element_desc_testing.h"

struct DEV_ELEMENT_DESC_TESTING {
    static auto& bools(DEV_ELEMENT_DESC& desc) { return desc.m_bools; }
    static auto& ints(DEV_ELEMENT_DESC& desc) { return desc.m_ints; }
    static auto& strings(DEV_ELEMENT_DESC& desc) { return desc.m_strings; }
    static auto& int_tables(DEV_ELEMENT_DESC& desc) { return desc.m_int_tables; }
};

namespace {
using ACCESS = DEV_ELEMENT_DESC_TESTING;
}

DEV_ELEMENT_DESC& dev_element_desc_set_bool_data(DEV_ELEMENT_DESC& desc, int datum, bool value) {
    // Storing false still creates the entry, so is_valid_bool_enum turns true for the datum
    // although get_bool_data answers as before.
    ACCESS::bools(desc)[datum] = value;
    return desc;
}

DEV_ELEMENT_DESC& dev_element_desc_set_int_data(DEV_ELEMENT_DESC& desc, int datum, int value) {
    ACCESS::ints(desc)[datum] = value;
    return desc;
}

DEV_ELEMENT_DESC& dev_element_desc_set_string_data(DEV_ELEMENT_DESC& desc, int datum, std::string value) {
    // The text was taken by value, so it can be moved into the map.
    ACCESS::strings(desc)[datum] = std::move(value);
    return desc;
}

DEV_ELEMENT_DESC& dev_element_desc_set_2d_int_data(DEV_ELEMENT_DESC& desc, int datum,
                                                   std::vector<std::vector<int>> rows) {
    ACCESS::int_tables(desc)[datum] = std::move(rows);
    return desc;
}
