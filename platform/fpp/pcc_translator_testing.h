// Builder of the translator's placer types (pcc_translator.h), for the tests, the generators and
// the stand-in fitter.
#pragma once

#include "platform/fpp/pcc_translator.h"

// The placer type of an element for the current family (the null symbol: none).
void pcc_translator_set_element_symbol(PCC_TRANSLATOR& translator, DEV_ELEMENT_ENUM element, FPP_SYMBOL symbol);
