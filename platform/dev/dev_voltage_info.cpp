/*
 * Converts between voltage codes, millivolts and names. Codes from 2 up follow one linear formula,
 * while 0 V and no voltage are handled apart. The text look-ups generate each code's name and
 * compare it, so there is no separate name table to keep in step with the formula.
 */
#include "platform/dev/dev_voltage_info.h"

#include "platform/dev/dev_power_supply_info.h"
#include "platform/gen/gen_string.h"

#include <fmt/format.h>

namespace {

// The formula would give codes 0 and 1 the values 700 and 710 mV, so both conversions keep it to
// codes from here up.
constexpr int FIRST_VOLTAGE_CODE = 2;
constexpr int BASE_MV = 700;
constexpr int STEP_MV = 10;

}  // namespace

std::vector<int> DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(const DEV_POWER_SUPPLY_INFO* info,
                                                                      DEV_POWER_SUPPLY_ENUM supply) {
    if (info == nullptr) return {};
    return info->get_valid_voltages_mv(supply);
}

int DEV_VOLTAGE_INFO::voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage) {
    const int code = static_cast<int>(voltage);
    // Code 1 lies below FIRST_VOLTAGE_CODE, so it must be answered before the range check, which
    // would return -1 for it.
    if (code == DEV_VOLTAGE_0V) return 0;
    if (code < FIRST_VOLTAGE_CODE || code >= DEV_VOLTAGE_COUNT) return -1;
    return BASE_MV + STEP_MV * code;
}

DEV_VOLTAGE_ENUM DEV_VOLTAGE_INFO::voltage_mv_to_enum(int mv) {
    if (mv == 0) return DEV_VOLTAGE_0V;
    // 1030 mV gives offset 330 and code 33. 1035 mV leaves a remainder and 710 mV gives code 1, so
    // both end as no voltage.
    const int offset = mv - BASE_MV;
    if (offset % STEP_MV != 0) return DEV_VOLTAGE_NONE;
    const int code = offset / STEP_MV;
    if (code < FIRST_VOLTAGE_CODE || code >= DEV_VOLTAGE_COUNT) return DEV_VOLTAGE_NONE;
    return static_cast<DEV_VOLTAGE_ENUM>(code);
}

std::string dstr_get_debug_string(DEV_VOLTAGE_ENUM voltage) {
    if (voltage == DEV_VOLTAGE_NONE) return "DEV_VOLTAGE_NONE";
    if (voltage == DEV_VOLTAGE_0V) return "DEV_VOLTAGE_0V";
    const int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(voltage);
    if (mv < 0) return "";
    // For 1030 mV the whole volts are 1 and the remainder 30 becomes 3, padded to "03".
    return fmt::format("DEV_VOLTAGE_{}_{:02}V", mv / 1000, mv % 1000 / 10);
}

DEV_VOLTAGE_ENUM dstr_get_dev_voltage_enum_by_string(const char* text) {
    if (text == nullptr) return DEV_VOLTAGE_NONE;
    for (int code = 0; code < DEV_VOLTAGE_COUNT; ++code) {
        const auto voltage = static_cast<DEV_VOLTAGE_ENUM>(code);
        if (dstr_get_debug_string(voltage) == text) return voltage;
    }
    return DEV_VOLTAGE_NONE;
}

std::string dstr_get_user_string(DEV_VOLTAGE_ENUM voltage) {
    // No voltage is blanked first because its debug name carries the prefix too and would
    // otherwise read "NONE".
    const std::string debug = voltage == DEV_VOLTAGE_NONE ? std::string() : dstr_get_debug_string(voltage);
    const std::string prefix = "DEV_VOLTAGE_";
    return debug.rfind(prefix, 0) == 0 ? debug.substr(prefix.size()) : std::string();
}

DEV_VOLTAGE_ENUM dstr_get_dev_voltage_enum_by_user_string(const char* text) {
    if (text == nullptr || *text == '\0') return DEV_VOLTAGE_NONE;
    for (int code = 1; code < DEV_VOLTAGE_COUNT; ++code) {
        const auto voltage = static_cast<DEV_VOLTAGE_ENUM>(code);
        if (gen_stricmp(dstr_get_user_string(voltage).c_str(), text) == 0) return voltage;
    }
    return DEV_VOLTAGE_NONE;
}
