// A symbol of the stand-in suite by its text, as most tests name the types, ports and clusters they build.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <string>

inline FPP_SYMBOL sym(const std::string& name) { return FPP_SYMBOL::use(name.c_str()); }
