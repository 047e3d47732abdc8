/*
 * Turns the text of a setting into a typed HDB_OPTION, or into a message saying why the text does
 * not fit. hdb_parse_option picks the conversion by the variable's value type and passes the
 * result to one of three makers, which fill the private fields through a befriended struct. The
 * text is kept as given beside the converted value. On failure the caller's option stays untouched
 * and only the error is written.
 */
#include "platform/hdb/hdb_option_testing.h"

#include "platform/dev/dev_voltage_info.h"
#include "platform/gen/gen_string.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// The voltages the device database names, for a message: the first few and the last.
std::string voltage_names() {
    std::vector<std::string> names;
    for (int code = 0; code < DEV_VOLTAGE_COUNT; ++code) {
        std::string name = dstr_get_user_string(static_cast<DEV_VOLTAGE_ENUM>(code));
        // Codes without a user string are left out, so the count below is of names, not of codes.
        if (!name.empty()) names.push_back(std::move(name));
    }
    constexpr size_t SHOWN = 3;
    // Names are hidden only when at least two follow the first three: four names are listed in
    // full, while five become the first three, "..." and the fifth.
    const bool elided = names.size() > SHOWN + 1;
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (elided && i >= SHOWN && i + 1 < names.size()) continue;
        if (i > 0) text += elided && i + 1 == names.size() ? ", ..., " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

struct HDB_OPTION_TESTING {
    // The makers pass false or 0 for the forms that do not belong to the type, so a reader has to
    // check get_value_type first.
    static HDB_OPTION make(HDB_VALUE_TYPE type, bool value, long long integer, std::string text) {
        HDB_OPTION option;
        option.m_type = type;
        option.m_bool = value;
        option.m_integer = integer;
        option.m_text = std::move(text);
        return option;
    }
};

HDB_OPTION hdb_option_make_bool(bool value, std::string text) {
    return HDB_OPTION_TESTING::make(HDB_VALUE_BOOL, value, 0, std::move(text));
}

HDB_OPTION hdb_option_make_string(std::string text) {
    return HDB_OPTION_TESTING::make(HDB_VALUE_STRING, false, 0, std::move(text));
}

HDB_OPTION hdb_option_make_integer(long long value, std::string text) {
    return HDB_OPTION_TESTING::make(HDB_VALUE_INTEGER, false, value, std::move(text));
}

bool hdb_parse_option(const ACF_VARIABLE_INFO& info, const std::string& text, HDB_OPTION& option, std::string& error) {
    switch (info.value_type) {
    case HDB_VALUE_BOOL: {
        // Only the comparison uses upper case: "on" gives true, and the option's text stays "on".
        const std::string value = gen_toupper(text);
        if (value == "ON" || value == "TRUE") {
            option = hdb_option_make_bool(true, text);
            return true;
        }
        if (value == "OFF" || value == "FALSE") {
            option = hdb_option_make_bool(false, text);
            return true;
        }
        error = std::string(info.name) + " takes ON or OFF, not \"" + text + "\"";
        return false;
    }
    case HDB_VALUE_INTEGER: {
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would reject a good number.
        errno = 0;
        const long long value = std::strtoll(begin, &end, 10);
        // strtoll accepts leading blanks, so " 5" needs the isspace test. "5x" stops at the x, and
        // a lone "-" converts nothing and stops at the sign; both fail the test on end.
        if (text.empty() || *end != '\0' || errno != 0 || std::isspace(static_cast<unsigned char>(text[0]))) {
            error = std::string(info.name) + " takes an integer, not \"" + text + "\"";
            return false;
        }
        // The suite keeps an integer assignment in an int, as the plug-in reads it: a larger value
        // would wrap into another one.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            error = std::string(info.name) + " takes an integer from " +
                    std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                    std::to_string(std::numeric_limits<int32_t>::max()) + ", not \"" + text + "\"";
            return false;
        }
        option = hdb_option_make_integer(value, text);
        return true;
    }
    // A variable without a value type is read as text, and its option comes out as
    // HDB_VALUE_STRING.
    case HDB_VALUE_STRING:
    case HDB_VALUE_NONE:
        break;
    }
    // The transceiver parameter helpers read a voltage back through the database's names; any other
    // text would read as no assignment at all.
    if (info.voltage && dstr_get_dev_voltage_enum_by_user_string(text.c_str()) == DEV_VOLTAGE_NONE) {
        error = std::string(info.name) + " takes a voltage the device database names: " + voltage_names() +
                " (in any case), not \"" + text + "\"";
        return false;
    }
    option = hdb_option_make_string(text);
    return true;
}
