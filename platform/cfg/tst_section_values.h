// Regression-test values kept by section, which a regression harness reads back after the run.
#pragma once

#include <string>

// False, leaving `value` alone, when the section holds no such key.
bool tst_get_value(const std::string& section, const std::string& key, std::string* value);
void tst_set_value(const std::string& section, const std::string& key, const std::string& value);
