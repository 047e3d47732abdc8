// The host's and the tests' settings of ini switches and regression-test values (cfg.h).
#pragma once

#include "platform/cfg/cfg.h"

#include <string>

// Sets a switch from text: "on", "true", "1", "yes" are on; anything else is off.
void cfg_set_value(const std::string& name, const std::string& value);
// Parses "name=value"; false when the text has no '='.
bool cfg_set_from_text(const std::string& assignment);
// Re-reads the ini file named (an empty name reads the default file); false, keeping what was read,
// when it is missing or not a regular file.
bool cfg_load_file(const std::string& path);
// Reads the switches of an ini file's text, as from the file, in place of what was read.
void cfg_load_text(const std::string& text);

void tst_set_regtest_mode(bool on);
void tst_set_value(const std::string& name, const std::string& value);
