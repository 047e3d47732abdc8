/*
 * Reads the number behind a marker in a name, checking the range after each digit: 2147483647
 * passes, 2147483648 gives none, and the 64-bit sum cannot overflow.
 */
#include "checker/hssi_name_number.h"

#include <limits>

std::optional<int32_t> hssi_number_after(std::string_view name, std::string_view marker) {
    const size_t at = name.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    size_t i = at + marker.size();
    if (i >= name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int64_t value = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = value * 10 + (name[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}
