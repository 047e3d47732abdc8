// The settings reader's side of assignment values (hdb_option.h): how the stand-in fitter and the
// tests make them.
#pragma once

#include "platform/hdb/hdb_option.h"

#include <string>

HDB_OPTION hdb_option_make_bool(bool value, std::string text);
HDB_OPTION hdb_option_make_string(std::string text);
HDB_OPTION hdb_option_make_integer(long long value, std::string text);

// Converts the text of a settings file into an option of the variable's value type; false (and a
// reason in `error`) when the text does not fit: booleans are ON/OFF/TRUE/FALSE in any case,
// integers are optionally signed decimals within the range of an int32_t, the type the suite keeps
// them in, and a voltage variable's text is a voltage's user string in any case ("1_12V", the names
// of dev_voltage_info.h), as the transceiver parameter helpers read it back.
bool hdb_parse_option(const ACF_VARIABLE_INFO& info, const std::string& text, HDB_OPTION& option, std::string& error);
