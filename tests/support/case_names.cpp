/*
 * Turns printed test parameters into names GoogleTest accepts, in one pass that holds a separator
 * back until the next kept character.
 */
#include "tests/support/case_names.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <cctype>

namespace {

// The cast matters because std::isalnum is undefined for a negative char.
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

std::string test_case_name(std::string_view text) {
    std::string name;
    bool separated = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool after_word = i > 0 && is_word_char(text[i - 1]);
        const bool before_word = i + 1 < text.size() && is_word_char(text[i + 1]);
        if (c == '\'' && after_word && before_word) continue;
        // After a word character a hyphen only separates: "3-1" gives "3_1", while "x -1" gives
        // "x_minus1".
        const bool minus = c == '-' && !after_word && i + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0;
        if (!is_word_char(c) && !minus) {
            separated = true;
            continue;
        }
        // Adding the underscore this late is what leaves none at either end.
        if (separated && !name.empty()) name += '_';
        separated = false;
        name += minus ? std::string("minus") : std::string(1, c);
    }
    return name;
}

void PrintTo(SYNTH_XCVR_FAMILY family, std::ostream* os) { *os << synth_xcvr_family_table(family).tag; }
