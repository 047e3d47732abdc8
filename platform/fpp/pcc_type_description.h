// The placement framework's readable descriptions of placer types, which its reports show in place of
// the bare type name ("HSSI reference clock network" for HSSI_REFCLK_CLUSTER). Kept by the translator;
// a module gives descriptions for the types it creates.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <string>

// Gives the type its description (replacing an earlier one); the null symbol is ignored.
void pcc_translator_set_type_description(FPP_SYMBOL type, const std::string& description);
// The type's description; the type's own name when it has none, "" for the null symbol.
std::string pcc_translator_type_description(FPP_SYMBOL type);
