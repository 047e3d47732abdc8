/*
 * Writes a pad's data maps and its list of I/O standards through a befriended accessor struct,
 * returning the same pad for further calls.
 */
#include "platform/dev/dev_pad_testing.h"

struct DEV_PAD_TESTING {
    static auto& bools(DEV_PAD& pad) { return pad.m_bools; }
    static auto& ints(DEV_PAD& pad) { return pad.m_ints; }
    static auto& strings(DEV_PAD& pad) { return pad.m_strings; }
    static auto& io_standards(DEV_PAD& pad) { return pad.m_io_standards; }
};

namespace {
using ACCESS = DEV_PAD_TESTING;
}

DEV_PAD& dev_pad_set_bool_data(DEV_PAD& pad, int datum, bool value) {
    // Makes the datum valid for the pad, even when the value is false.
    ACCESS::bools(pad)[datum] = value;
    return pad;
}

DEV_PAD& dev_pad_set_int_data(DEV_PAD& pad, int datum, int value) {
    ACCESS::ints(pad)[datum] = value;
    return pad;
}

DEV_PAD& dev_pad_set_string_data(DEV_PAD& pad, int datum, std::string value) {
    ACCESS::strings(pad)[datum] = std::move(value);
    return pad;
}

DEV_PAD& dev_pad_add_io_standard(DEV_PAD& pad, DEV_IO_STANDARD_ENUM io_standard) {
    // Appends without looking for duplicates: adding the same standard twice lists it twice.
    ACCESS::io_standards(pad).emplace_back(io_standard);
    return pad;
}
