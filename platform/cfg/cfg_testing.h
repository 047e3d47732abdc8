// The host's and the tests' settings of ini switches and regression-test values (cfg.h).
#pragma once

#include "platform/cfg/cfg.h"

#include <string>

// The facility's rule of blanks, which the host's reader of ini files and --ini switches follows too, so
// that the switches it shows are the ones the plug-in reads: every character isspace() takes in the C
// locale (space, tab, line feed, vertical tab, form feed, carriage return) pads a name or a value, and a
// name of blanks alone is no name (its line says nothing).
std::string cfg_trim(const std::string& text);
// Whether a value, trimmed, reads as on: "on", "true", "1", "yes" in any case; anything else is off.
bool cfg_value_is_on(const std::string& value);
// Sets a switch from text, trimmed, its value read as cfg_value_is_on reads it.
void cfg_set_value(const std::string& name, const std::string& value);
// Parses "name=value"; false when the text has no '=' or a blank name.
bool cfg_set_from_text(const std::string& assignment);
// Re-reads the ini file named (an empty name reads the default file); false, keeping what was read,
// when it is missing or not a regular file.
bool cfg_load_file(const std::string& path);
// Reads the switches of an ini file's text, as from the file, in place of what was read.
void cfg_load_text(const std::string& text);

void tst_set_regtest_mode(bool on);
void tst_set_value(const std::string& name, const std::string& value);
