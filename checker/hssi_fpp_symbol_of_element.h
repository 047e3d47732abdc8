// The placer's symbol of a device element type, for the location and cell types that have no text of
// their own (the translator names them).
#pragma once

#include "platform/fpp/fpp_symbol.h"

// Stores the placement framework's symbol of the element type into `symbol` and returns it; the null
// symbol for an element without a placer type.
FPP_SYMBOL hssi_fpp_symbol_of_element(FPP_SYMBOL& symbol, int element);
