// Ini switches and regression-test values. Values come, in order of precedence, from
// overrides the host or a test sets, then from the ini file ("gxlink.ini" in the
// working directory, or the file named by the environment variable GXLINK_INI).
#pragma once

#include <string>

// The one-argument form answers off for a switch that is not set.
bool cfg_is_on(const char* name);
bool cfg_is_on(const char* name, bool default_value);
void cfg_set_on(const char* name);
// Sets a switch from text: "on", "true", "1", "yes" are on; anything else is off.
void cfg_set_value(const std::string& name, const std::string& value);
// Parses "name=value"; false when the text has no '='.
bool cfg_set_from_text(const std::string& assignment);
// Re-reads the ini file named (an empty name reads the default file).
bool cfg_load_file(const std::string& path);

bool tst_is_regtest_mode();
void tst_set_regtest_mode(bool on);
// A named regression-test value; an empty string when unset.
std::string tst_get_value(const std::string& name);
void tst_set_value(const std::string& name, const std::string& value);
