/*
 * Translates a device element number into the placer's symbol through PCC_TRANSLATOR.
 */
#include "checker/hssi_fpp_symbol_of_element.h"

#include "platform/fpp/pcc_translator.h"

FPP_SYMBOL hssi_fpp_symbol_of_element(FPP_SYMBOL& symbol, int element) {
    symbol = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
    return symbol;
}
