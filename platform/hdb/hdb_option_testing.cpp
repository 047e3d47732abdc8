#include "platform/hdb/hdb_option_testing.h"

#include "platform/gen/gen_string.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

struct HDB_OPTION_TESTING {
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
        errno = 0;
        const long long value = std::strtoll(begin, &end, 10);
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
    case HDB_VALUE_STRING:
    case HDB_VALUE_NONE:
        break;
    }
    option = hdb_option_make_string(text);
    return true;
}
