/*
 * Holds a quantity as a whole number of base quanta and converts it to and from numbers and text
 * in a chosen unit. Times count in femtoseconds, frequencies in hertz and data rates in bits per
 * second, with powers of ten between the units of a family. Parsing and printing use integers
 * alone, while the double constructor and get_value_in go through floating point. Conversions do
 * not check that the unit belongs to the value's family, so callers must keep them matched.
 */
#include "platform/gen/big_time.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Base quanta per unit, as a power of ten.
int exponent_of(TIME_UNIT unit) {
    switch (unit) {
    case TIME_UNIT_FS:
        return 0;
    case TIME_UNIT_PS:
        return 3;
    case TIME_UNIT_NS:
        return 6;
    case TIME_UNIT_US:
        return 9;
    case TIME_UNIT_MS:
        return 12;
    case TIME_UNIT_S:
        return 15;
    case TIME_UNIT_HZ:
        return 0;
    case TIME_UNIT_KHZ:
        return 3;
    case TIME_UNIT_MHZ:
        return 6;
    case TIME_UNIT_GHZ:
        return 9;
    case TIME_UNIT_BPS:
        return 0;
    case TIME_UNIT_KBPS:
        return 3;
    case TIME_UNIT_MBPS:
        return 6;
    case TIME_UNIT_GBPS:
        return 9;
    default:
        return 0;
    }
}

bool known_unit(TIME_UNIT unit) { return unit > TIME_UNIT_NONE && unit < TIME_UNIT_MAX; }

// The largest exponent in use is 15; a 64-bit result holds up to 18.
int64_t power_of_ten(int exponent) {
    int64_t result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

}  // namespace

// llround rounds to the nearest quantum, halves away from zero: 1.5 ns becomes 1500000.
BIG_TIME::BIG_TIME(double value, TIME_UNIT unit)
    : m_quanta(std::llround(value * static_cast<double>(power_of_ten(exponent_of(unit))))), m_unit(unit) {}

BIG_TIME BIG_TIME::from_base(int64_t quanta, TIME_UNIT unit) {
    BIG_TIME result;
    result.m_quanta = quanta;
    result.m_unit = unit;
    return result;
}

// Accepts an optional sign and digits with an optional point, so ".5" and "5." both parse, but
// spaces or a unit suffix do not. On failure out is left untouched. Example: "-2.5006" in ps gives
// whole 2, fraction 500 and a round-up from the 6, so 2000 + 500 + 1, negated to -2501 fs.
bool BIG_TIME::from_string(const std::string& text, TIME_UNIT unit, BIG_TIME& out) {
    if (!known_unit(unit)) return false;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const int exponent = exponent_of(unit);
    int64_t whole = 0;
    int64_t fraction = 0;
    int fraction_digits = 0;
    bool round_up = false;
    bool any_digit = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, any_digit = true) {
        if (whole > (INT64_MAX / 10) / power_of_ten(exponent)) return false;
        whole = whole * 10 + (text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, any_digit = true) {
            if (fraction_digits < exponent) {
                fraction = fraction * 10 + (text[i] - '0');
                ++fraction_digits;
            } else if (fraction_digits == exponent) {
                // Only the first digit below one quantum decides the rounding; the count then
                // passes the exponent, so later digits are checked as digits but ignored.
                round_up = text[i] >= '5';
                ++fraction_digits;
            }
        }
    }
    if (!any_digit || i != text.size()) return false;
    // The rounding digit was counted but not added to the fraction, hence the cap. For "1.5" in ns
    // one digit is kept, and 5 is scaled by 10^5 to 500000 quanta.
    const int kept = fraction_digits < exponent ? fraction_digits : exponent;
    int64_t quanta = whole * power_of_ten(exponent) + fraction * power_of_ten(exponent - kept) + (round_up ? 1 : 0);
    out = from_base(negative ? -quanta : quanta, unit);
    return true;
}

double BIG_TIME::get_value_in(TIME_UNIT unit) const {
    // A double holds whole numbers exactly up to 2^53, so larger quanta may lose their last digits
    // here.
    return static_cast<double>(m_quanta) / static_cast<double>(power_of_ten(exponent_of(unit)));
}

// More decimals than this would fall below one quantum; for ns the limit is 6.
int BIG_TIME::get_max_precision_for(TIME_UNIT unit) { return known_unit(unit) ? exponent_of(unit) : 0; }

std::string BIG_TIME::to_string_without_unit(TIME_UNIT unit, int precision) const {
    const int exponent = exponent_of(unit);
    if (precision < 0) precision = 0;
    if (precision > exponent) precision = exponent;
    // Round to `precision` decimals of `unit`, half away from zero.
    const int64_t step = power_of_ten(exponent - precision);
    const bool negative = m_quanta < 0;
    // Negating as unsigned keeps the most negative int64_t representable, which a signed negation
    // would overflow.
    uint64_t magnitude = negative ? 0ULL - static_cast<uint64_t>(m_quanta) : static_cast<uint64_t>(m_quanta);
    // From here magnitude counts steps of the last printed decimal. For 1050000 fs in ns at
    // precision 2 the step is 10000, giving 105, and scale 100 splits that into 1 and 5.
    magnitude = (magnitude + static_cast<uint64_t>(step) / 2) / static_cast<uint64_t>(step);
    const uint64_t scale = static_cast<uint64_t>(power_of_ten(precision));
    std::string text = std::to_string(magnitude / scale);
    if (precision > 0) {
        std::string decimals = std::to_string(magnitude % scale);
        // Restores leading zeros lost by to_string: the 5 becomes "05", so the text is "1.05" and
        // not "1.5". Trailing zeros are dropped next, and the point with them when no decimals
        // remain.
        decimals.insert(0, static_cast<size_t>(precision) - decimals.size(), '0');
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
        if (!decimals.empty()) text += "." + decimals;
    }
    // Tests the rounded magnitude, so -400 fs in ns at precision 2 prints "0" and not "-0".
    if (negative && magnitude != 0) text.insert(text.begin(), '-');
    return text;
}

std::string BIG_TIME::to_string(TIME_UNIT unit, int precision) const {
    return to_string_without_unit(unit, precision) + " " + unit_name(unit);
}

// Returns string literals, so the pointer stays valid and is never null; an unlisted unit gives an
// empty string.
const char* BIG_TIME::unit_name(TIME_UNIT unit) {
    switch (unit) {
    case TIME_UNIT_FS:
        return "fs";
    case TIME_UNIT_PS:
        return "ps";
    case TIME_UNIT_NS:
        return "ns";
    case TIME_UNIT_US:
        return "us";
    case TIME_UNIT_MS:
        return "ms";
    case TIME_UNIT_S:
        return "s";
    case TIME_UNIT_HZ:
        return "Hz";
    case TIME_UNIT_KHZ:
        return "kHz";
    case TIME_UNIT_MHZ:
        return "MHz";
    case TIME_UNIT_GHZ:
        return "GHz";
    case TIME_UNIT_BPS:
        return "bps";
    case TIME_UNIT_KBPS:
        return "Kbps";
    case TIME_UNIT_MBPS:
        return "Mbps";
    case TIME_UNIT_GBPS:
        return "Gbps";
    default:
        return "";
    }
}
