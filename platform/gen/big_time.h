// Exact times, frequencies and data rates. A BIG_TIME is a whole number of base quanta (1 fs
// for times, 1 Hz for frequencies, 1 bit/s for data rates) together with the unit it was
// given in. Units are numbered; the number of decimals a unit can show exactly is its
// maximal precision (MHz over Hz: 6).
#pragma once

#include <cstdint>
#include <string>

enum TIME_UNIT : int {
    TIME_UNIT_NONE = 0,
    TIME_UNIT_FS = 1,
    TIME_UNIT_PS = 2,
    TIME_UNIT_NS = 3,
    TIME_UNIT_US = 4,
    TIME_UNIT_MS = 5,
    TIME_UNIT_S = 6,
    TIME_UNIT_HZ = 7,
    TIME_UNIT_KHZ = 8,
    TIME_UNIT_MHZ = 9,
    TIME_UNIT_GHZ = 10,
    TIME_UNIT_BPS = 11,
    TIME_UNIT_KBPS = 12,
    TIME_UNIT_MBPS = 13,
    TIME_UNIT_GBPS = 14,
    TIME_UNIT_MAX = 15,
};

class BIG_TIME {
public:
    BIG_TIME() = default;
    // `value` in `unit`; rounded to the unit's base quantum.
    BIG_TIME(double value, TIME_UNIT unit);
    static BIG_TIME from_base(int64_t quanta, TIME_UNIT unit);

    // Reads a decimal text ("5000", "14.4", "-3.25") as a value of `unit`. False (and `out`
    // unchanged) for anything else or an unknown unit.
    static bool from_string(const std::string& text, TIME_UNIT unit, BIG_TIME& out);

    TIME_UNIT get_unit() const { return m_unit; }
    // The value in its own unit, and in another unit of the same scale table.
    double get_value() const { return get_value_in(m_unit); }
    double get_value_in(TIME_UNIT unit) const;
    int64_t get_base_value() const { return m_quanta; }

    // Decimals a unit shows exactly: log10 of its base quanta per unit (0 for an unknown unit).
    static int get_max_precision_for(TIME_UNIT unit);

    // The value expressed in `unit`, rounded to `precision` decimals, trailing zeros dropped
    // ("5000", "14.4"); with to_string the unit's name follows after a space.
    std::string to_string_without_unit(TIME_UNIT unit, int precision) const;
    std::string to_string(TIME_UNIT unit, int precision) const;
    static const char* unit_name(TIME_UNIT unit);

    BIG_TIME halved() const { return from_base(m_quanta / 2, m_unit); }

    friend bool operator==(const BIG_TIME& a, const BIG_TIME& b) {
        return a.m_quanta == b.m_quanta && a.m_unit == b.m_unit;
    }
    friend bool operator!=(const BIG_TIME& a, const BIG_TIME& b) { return !(a == b); }

private:
    int64_t m_quanta = 0;
    TIME_UNIT m_unit = TIME_UNIT_NONE;
};
