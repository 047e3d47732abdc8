// General string helpers of the suite's common library.
#pragma once

#include <string>

int gen_stricmp(const char* a, const char* b);
// Case-insensitive order in which runs of digits compare by their value ("pll2" before "PLL10"); a run
// of leading zeros only breaks ties. Null sorts first.
int gen_ilexcmp(const char* a, const char* b);
int gen_atoi(const char* text);
std::string gen_toupper(const std::string& text);
std::string gen_tolower(const std::string& text);
std::string gen_itoa(long value, int base = 10);
