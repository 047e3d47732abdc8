/*
 * Holds the one table of assignment variables and answers lookups by number or by name from it.
 * Both lookups scan from the front and return pointers into the table, which stay valid because it
 * is a constant static built on first use. The settings-file name of a variable comes from the
 * lookup by number.
 */
#include "platform/hdb/hdb_option.h"

#include <algorithm>
#include <cctype>

namespace {

// The enumeration declares no enumerators, so a number becomes a variable only by a cast.
constexpr ACF_VARIABLE_TYPE_ENUM var(int value) { return static_cast<ACF_VARIABLE_TYPE_ENUM>(value); }

// The lambda takes unsigned char because std::toupper is undefined for the negative values a plain
// char may hold.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

const std::vector<ACF_VARIABLE_INFO>& acf_variable_table() {
    // Fields left out at the end of an entry stay false. The two voltage entries name their fields
    // so that they can set voltage without spelling out several_values.
    static const std::vector<ACF_VARIABLE_INFO> table = {
        {var(84), "RECONFIG_SETTINGS_FILE", HDB_VALUE_STRING, ACF_SCOPE::GLOBAL, true},
        {var(182), "PARTITION_POWER_OPTION", HDB_VALUE_STRING, ACF_SCOPE::BOTH},
        {var(211), "LOCATION", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
        {var(649), "CLKUSR_ROLE", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
        {var(826), "ENABLE_UNUSED_RX_CLOCK_WORKAROUND", HDB_VALUE_BOOL, ACF_SCOPE::INSTANCE},
        {var(827), "PRESERVE_UNUSED_XCVR_CHANNEL", HDB_VALUE_BOOL, ACF_SCOPE::BOTH},
        {var(828), "XCVR_POWER_BOTH_STRIPS", HDB_VALUE_BOOL, ACF_SCOPE::GLOBAL},
        {var(829), "XCVR_SIX_PACK_LEVEL_POWER", HDB_VALUE_STRING, ACF_SCOPE::GLOBAL},
        {var(831), "OSC_OPTION", HDB_VALUE_STRING, ACF_SCOPE::GLOBAL},
        {var(931), "XCVR_REFCLK_PIN_CHECK", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
        {var(968), "IO_STANDARD", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
        {var(1196), "XCVR_USE_HQ_REFCLK", HDB_VALUE_BOOL, ACF_SCOPE::INSTANCE},
        {var(1197), "XCVR_USE_SKEW_BALANCED", HDB_VALUE_BOOL, ACF_SCOPE::INSTANCE},
        {.variable = var(1198),
         .name = "XCVR_VCCR_VOLTAGE",
         .value_type = HDB_VALUE_STRING,
         .scope = ACF_SCOPE::INSTANCE,
         .voltage = true},
        {.variable = var(1199),
         .name = "XCVR_VCCT_VOLTAGE",
         .value_type = HDB_VALUE_STRING,
         .scope = ACF_SCOPE::INSTANCE,
         .voltage = true},
        {var(1203), "XCVR_FPLL_OUTPUT_CLOCK", HDB_VALUE_INTEGER, ACF_SCOPE::INSTANCE},
        {var(5001), "XCVR_RECONFIG_GROUP", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
        {var(5002), "HSSI_PARAMETER", HDB_VALUE_STRING, ACF_SCOPE::INSTANCE},
    };
    return table;
}

const ACF_VARIABLE_INFO* acf_find_variable(ACF_VARIABLE_TYPE_ENUM variable) {
    for (const ACF_VARIABLE_INFO& info : acf_variable_table()) {
        if (info.variable == variable) return &info;
    }
    return nullptr;
}

const ACF_VARIABLE_INFO* acf_find_variable(const std::string& name) {
    // Only the wanted name is converted, so a table name must be in upper case to be found:
    // "io_standard" becomes "IO_STANDARD" and matches number 968.
    const std::string wanted = upper(name);
    for (const ACF_VARIABLE_INFO& info : acf_variable_table()) {
        if (wanted == info.name) return &info;
    }
    return nullptr;
}

std::string acf_get_variable_ui_name_string(ACF_VARIABLE_TYPE_ENUM variable) {
    const ACF_VARIABLE_INFO* info = acf_find_variable(variable);
    return info == nullptr ? "" : info->name;
}
