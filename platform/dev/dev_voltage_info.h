// Voltages of the device database: the valid voltages of a supply and the conversions between
// voltage codes (DEV_VOLTAGE_ENUM), millivolts and the codes' debug names.
//
// The stand-in's codes: 0 is no voltage, 1 is 0 V, and code c from 2 to 156 is 700 + 10 * c mV
// (720 mV to 2260 mV in steps of 10 mV). The debug name of a code is "DEV_VOLTAGE_" followed by the
// volts with two decimals and a V ("DEV_VOLTAGE_1_03V"); 0 V is "DEV_VOLTAGE_0V" and no voltage is
// "DEV_VOLTAGE_NONE". Its user string drops the prefix ("1_03V", "0V"); no voltage has none.
#pragma once

#include "platform/dev/dev_power_enums.h"

#include <string>
#include <vector>

class DEV_POWER_SUPPLY_INFO;

class DEV_VOLTAGE_INFO {
public:
    // The supply's valid voltages in millivolts, in the database's order; empty without information.
    static std::vector<int> get_valid_voltages_of_power_supply(const DEV_POWER_SUPPLY_INFO* info,
                                                               DEV_POWER_SUPPLY_ENUM supply);
    // Millivolts of a code; -1 for no voltage and for a value outside the codes.
    static int voltage_enum_to_mv(DEV_VOLTAGE_ENUM voltage);
    // The code of a millivolt value; DEV_VOLTAGE_NONE when no code has that value.
    static DEV_VOLTAGE_ENUM voltage_mv_to_enum(int mv);
};

// The debug name of a voltage code; "" outside the codes.
std::string dstr_get_debug_string(DEV_VOLTAGE_ENUM voltage);
// The code whose debug name is the text; DEV_VOLTAGE_NONE for any other text.
DEV_VOLTAGE_ENUM dstr_get_dev_voltage_enum_by_string(const char* text);
// The name a user reads and assigns ("1_03V"); "" for no voltage and outside the codes.
std::string dstr_get_user_string(DEV_VOLTAGE_ENUM voltage);
// The code whose user string is the text, in any letter case; DEV_VOLTAGE_NONE for any other text.
DEV_VOLTAGE_ENUM dstr_get_dev_voltage_enum_by_user_string(const char* text);
