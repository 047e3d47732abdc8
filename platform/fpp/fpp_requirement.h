// A requirement of a cell: a name and a value (the null symbol for "no value"), with a count and the
// placer's integer datum. Two requirements are the same requirement when name and value agree.
#pragma once

#include "platform/fpp/fpp_val.h"

class FPP_REQUIREMENT {
public:
    FPP_REQUIREMENT(FPP_SYMBOL name, FPP_VAL value, int count, int datum)
        : m_name(name), m_value(value), m_count(count), m_datum(datum) {}

    FPP_SYMBOL name() const { return m_name; }
    const FPP_VAL& value() const { return m_value; }
    int count() const { return m_count; }
    int datum() const { return m_datum; }

    bool same_as(FPP_SYMBOL name, const FPP_VAL& value) const { return m_name == name && m_value == value; }

private:
    FPP_SYMBOL m_name;
    FPP_VAL m_value;
    int m_count;
    int m_datum;
};
