// The assignment database's vocabulary: assignment variables (one table of numbers and names) and
// the value of one assignment.
//
// Every variable the plug-in reads is listed in acf_variable_table() with its number, the name a
// settings file uses and the form of its value. Variables that the plug-in reads only by name
// (XCVR_RECONFIG_GROUP, HSSI_PARAMETER) carry numbers from 5000 on, a range the suite leaves free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ACF_VARIABLE_TYPE_ENUM : int32_t {};
inline constexpr ACF_VARIABLE_TYPE_ENUM ACF_VARIABLE_NONE = static_cast<ACF_VARIABLE_TYPE_ENUM>(-1);

// Value types of an option, as the plug-in tests them.
enum HDB_VALUE_TYPE : int32_t {
    HDB_VALUE_NONE = 0,
    HDB_VALUE_BOOL = 1,     // ON / OFF
    HDB_VALUE_STRING = 2,   // text
    HDB_VALUE_INTEGER = 3,  // decimal integer
};

// Where a variable may be assigned.
enum class ACF_SCOPE { INSTANCE, GLOBAL, BOTH };

struct ACF_VARIABLE_INFO {
    ACF_VARIABLE_TYPE_ENUM variable;
    const char* name;
    HDB_VALUE_TYPE value_type;
    ACF_SCOPE scope;
    // A global variable that a settings file may assign several values (a list of files): each new
    // value is one more assignment, where other variables keep only the last value.
    bool several_values = false;
    // A text variable whose value is a voltage as the device database names it ("1_12V", dev_voltage_info.h).
    bool voltage = false;
};

// Every variable the stand-in knows, ordered by number.
const std::vector<ACF_VARIABLE_INFO>& acf_variable_table();
// The entry of a number or of a name (names compare without regard to case); null when unknown.
const ACF_VARIABLE_INFO* acf_find_variable(ACF_VARIABLE_TYPE_ENUM variable);
const ACF_VARIABLE_INFO* acf_find_variable(const std::string& name);
// The name a settings file uses for the variable; "" when unknown.
std::string acf_get_variable_ui_name_string(ACF_VARIABLE_TYPE_ENUM variable);

// The value of one assignment. The text is kept as the settings file gave it; booleans and integers
// are also available converted (get_value_type says which form is meaningful). Values are made by
// the settings reader (hdb_option_testing.h).
class HDB_OPTION {
public:
    HDB_OPTION() = default;

    HDB_VALUE_TYPE get_value_type() const { return m_type; }
    bool get_bool_value() const { return m_bool; }
    long long get_integer_value() const { return m_integer; }
    const std::string& get_string_value() const { return m_text; }
    const std::string& get_value_str() const { return m_text; }
    const char* cname() const { return m_text.c_str(); }

private:
    friend struct HDB_OPTION_TESTING;  // the settings reader's side (hdb_option_testing.h)
    HDB_VALUE_TYPE m_type = HDB_VALUE_NONE;
    bool m_bool = false;
    long long m_integer = 0;
    std::string m_text;
};
