/*
 * Reads a pad's data from one map per kind.
 */
#include "platform/dev/dev_pad.h"

namespace {
// Shared by all pads, so that get_string_data can return a reference even when the datum is
// absent.
const std::string empty_string;
}

bool DEV_PAD::get_bool_data(int datum) const {
    auto it = m_bools.find(datum);
    return it != m_bools.end() && it->second;
}

int DEV_PAD::get_int_data(int datum) const {
    auto it = m_ints.find(datum);
    return it != m_ints.end() ? it->second : 0;
}

const std::string& DEV_PAD::get_string_data(int datum) const {
    auto it = m_strings.find(datum);
    return it != m_strings.end() ? it->second : empty_string;
}
