// Ini switches and regression-test values. Values come, in order of precedence, from
// overrides the host or a test sets (cfg_testing.h), then from the ini file ("gxlink.ini" in
// the working directory, or the file named by the environment variable GXLINK_INI).
#pragma once

#include <string>

// The one-argument form answers off for a switch that is not set.
bool cfg_is_on(const char* name);
bool cfg_is_on(const char* name, bool default_value);
void cfg_set_on(const char* name);

bool tst_is_regtest_mode();
// A named regression-test value; an empty string when unset.
std::string tst_get_value(const std::string& name);
