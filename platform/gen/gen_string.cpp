/*
 * Compares text without regard to case, changes its case and converts between text and numbers.
 * The work goes byte by byte through the C library's character functions, so case follows the
 * current C locale and multibyte characters are not treated as units.
 */
#include "platform/gen/gen_string.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

int gen_stricmp(const char* a, const char* b) {
    // Gives -1, 0 or 1: a null sorts before a text, and two nulls are equal.
    if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
    for (;; ++a, ++b) {
        // The cast matters: tolower is undefined for negative values other than EOF, which a
        // signed char can hold.
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        // The terminator takes part in the comparison: "ab" against "abc" gives 0 - 'c', a
        // negative result.
        if (ca != cb || ca == 0) return ca - cb;
    }
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int gen_ilexcmp(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
    int zeros_tie = 0;
    while (*a != 0 && *b != 0) {
        if (is_digit(*a) && is_digit(*b)) {
            // Compare the runs by value without reading them into a number: skip leading zeros, then
            // the longer run is larger, else the first differing digit decides.
            const char* a_start = a;
            const char* b_start = b;
            while (*a == '0') ++a;
            while (*b == '0') ++b;
            const char* a_digits = a;
            const char* b_digits = b;
            while (is_digit(*a)) ++a;
            while (is_digit(*b)) ++b;
            const long a_len = a - a_digits;
            const long b_len = b - b_digits;
            // Lengths leave out leading zeros, so "007" against "10" compares 1 with 2 and sorts
            // first.
            if (a_len != b_len) return a_len < b_len ? -1 : 1;
            for (long i = 0; i < a_len; ++i)
                if (a_digits[i] != b_digits[i]) return a_digits[i] < b_digits[i] ? -1 : 1;
            // Only the first difference in zeros is kept, and it counts only if all else is equal:
            // "a01" sorts after "a1", but "a01b" before "a1c".
            if (zeros_tie == 0 && (a_digits - a_start) != (b_digits - b_start))
                zeros_tie = (a_digits - a_start) < (b_digits - b_start) ? -1 : 1;
            // Both pointers already stand past their runs, so the single-character step must be
            // skipped.
            continue;
        }
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        ++a;
        ++b;
    }
    if (*a != 0 || *b != 0) return *a == 0 ? -1 : 1;
    return zeros_tie;
}

int gen_atoi(const char* text) { return text != nullptr ? std::atoi(text) : 0; }

std::string gen_toupper(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

std::string gen_tolower(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string gen_itoa(long value, int base) {
    if (base < 2 || base > 36) base = 10;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest long, whose
    // negation would overflow.
    unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    std::string digits;
    // The body runs at least once, so zero gives "0".
    do {
        const int digit = static_cast<int>(magnitude % base);
        digits.push_back(static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10));
        magnitude /= base;
    } while (magnitude != 0);
    if (negative) digits.push_back('-');
    // Digits were produced lowest first: -26 in base 16 collects "a1-", which becomes "-1a".
    std::reverse(digits.begin(), digits.end());
    return digits;
}
