/*
 * Looks up each datum in the map of its kind and answers false, 0 or an empty value when it is
 * absent; only the is_valid calls tell that from a stored false or 0.
 */
#include "platform/dev/dev_element_desc.h"

bool DEV_ELEMENT_DESC::get_bool_data(int datum) const {
    auto it = m_bools.find(datum);
    return it != m_bools.end() && it->second;
}

int DEV_ELEMENT_DESC::get_int_data(int datum) const {
    auto it = m_ints.find(datum);
    return it != m_ints.end() ? it->second : 0;
}

const std::string& DEV_ELEMENT_DESC::get_string_data(int datum) const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string empty;
    auto it = m_strings.find(datum);
    return it != m_strings.end() ? it->second : empty;
}

const std::vector<std::vector<int>>& DEV_ELEMENT_DESC::get_2d_int_data(int datum) const {
    static const std::vector<std::vector<int>> empty;
    auto it = m_int_tables.find(datum);
    return it != m_int_tables.end() ? it->second : empty;
}
