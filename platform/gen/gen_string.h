// General string helpers of the suite's common library.
#pragma once

#include <string>

int gen_stricmp(const char* a, const char* b);
int gen_atoi(const char* text);
std::string gen_toupper(const std::string& text);
std::string gen_tolower(const std::string& text);
std::string gen_itoa(long value, int base = 10);
