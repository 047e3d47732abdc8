// How many regression-test values a section holds. Process-wide, so defined beside the values.
#pragma once

#include <cstddef>
#include <string>

size_t tst_section_value_count(const std::string& section);
