// The description of one device element type: its enum and its boolean, integer, string and
// integer-table data, each valid or not.
#pragma once

#include "platform/dev/dev_enums.h"

#include <map>
#include <string>
#include <vector>

class DEV_ELEMENT_DESC {
public:
    explicit DEV_ELEMENT_DESC(DEV_ELEMENT_ENUM element) : m_element(element) {}

    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }

    bool is_valid_bool_enum(int datum) const { return m_bools.count(datum) != 0; }
    bool get_bool_data(int datum) const;
    bool is_valid_int_enum(int datum) const { return m_ints.count(datum) != 0; }
    int get_int_data(int datum) const;
    bool is_valid_string_enum(int datum) const { return m_strings.count(datum) != 0; }
    const std::string& get_string_data(int datum) const;
    // An integer table, row by row; empty when the element has none.
    const std::vector<std::vector<int>>& get_2d_int_data(int datum) const;

private:
    friend struct DEV_ELEMENT_DESC_TESTING;  // its builders (dev_element_desc_testing.h)
    DEV_ELEMENT_ENUM m_element;
    std::map<int, bool> m_bools;
    std::map<int, int> m_ints;
    std::map<int, std::string> m_strings;
    std::map<int, std::vector<std::vector<int>>> m_int_tables;
};
