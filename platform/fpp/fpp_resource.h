// A resource that a location offers the placer: a name, a value, a count and the placer's integer datum.
#pragma once

#include "platform/fpp/fpp_val.h"

class FPP_RESOURCE {
public:
    // A new resource; the location it is added to owns it from then on.
    static FPP_RESOURCE* create_simple(FPP_SYMBOL name, FPP_VAL value, int count, int datum);

    FPP_SYMBOL name() const { return m_name; }
    const FPP_VAL& value() const { return m_value; }
    int count() const { return m_count; }
    int datum() const { return m_datum; }

private:
    FPP_RESOURCE(FPP_SYMBOL name, FPP_VAL value, int count, int datum)
        : m_name(name), m_value(value), m_count(count), m_datum(datum) {}

    FPP_SYMBOL m_name;
    FPP_VAL m_value;
    int m_count;
    int m_datum;
};
