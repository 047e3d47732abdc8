// A requirement of a cell: a name and the values that meet it (none for "any value"), with a count
// and the placer's integer datum. A single-valued requirement has one value or none (the null
// symbol); a multi-valued one is met by any of its values. Two requirements are the same requirement
// when name and first value agree.
#pragma once

#include "platform/fpp/fpp_val.h"

#include <utility>
#include <vector>

class FPP_REQUIREMENT {
public:
    FPP_REQUIREMENT(FPP_SYMBOL name, FPP_VAL value, int count, int datum)
        : m_name(name), m_value(value), m_count(count), m_datum(datum) {
        if (!value.is_null()) m_values.push_back(value);
    }
    FPP_REQUIREMENT(FPP_SYMBOL name, std::vector<FPP_VAL> values, int count, int datum)
        : m_name(name), m_count(count), m_datum(datum), m_values(std::move(values)) {
        if (!m_values.empty()) m_value = m_values.front();
    }

    FPP_SYMBOL name() const { return m_name; }
    // The first value; the null value when there is none.
    const FPP_VAL& value() const { return m_value; }
    // Every value, in the order given; empty for "any value".
    const std::vector<FPP_VAL>& values() const { return m_values; }
    int count() const { return m_count; }
    int datum() const { return m_datum; }

    bool same_as(FPP_SYMBOL name, const FPP_VAL& value) const { return m_name == name && m_value == value; }

private:
    FPP_SYMBOL m_name;
    FPP_VAL m_value;
    int m_count;
    int m_datum;
    std::vector<FPP_VAL> m_values;
};
