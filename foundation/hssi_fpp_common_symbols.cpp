/*
 * Builds the placer symbol record in one pass. Most symbols come straight from their names through
 * FPP_SYMBOL::use, while the pad and buffer symbols are looked up from device elements. A failed
 * lookup is reported during construction, under the field's name, rather than at the symbol's
 * first use.
 */
#include "foundation/hssi_fpp_common_symbols.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/fpp/pcc_translator.h"

namespace {

// The placer type of a device element, which the family must have; `field` names the
// symbol in the internal error.
FPP_SYMBOL element_symbol(DEV_ELEMENT_ENUM element, const char* field) {
    const FPP_SYMBOL symbol = PCC_TRANSLATOR::get().element_to_symbol(element);
    if (symbol == FPP_NULL) HSSI_INTERNAL_ERROR(field);
    return symbol;
}

}  // namespace

// The fields are const and can only be set in this list, so PCC_TRANSLATOR must be able to answer
// for the three elements before an object is made. Keep the list in declaration order, which is
// the order of initialisation.
HSSI_FPP_COMMON_SYMBOLS::HSSI_FPP_COMMON_SYMBOLS()
    : MERGE_GROUP(FPP_SYMBOL::use("MERGE_GROUP")),
      HSSI_KSMM_INTERFACE_GROUP(FPP_SYMBOL::use("HSSI_KSMM_INTERFACE_GROUP")),
      HSSI_BONDED_IO_PADS(FPP_SYMBOL::use("HSSI_BONDED_IO_PADS")), IO_CLUSTER(FPP_SYMBOL::use("IO_CLUSTER")),
      IO_PAD(element_symbol(DEV_ELEMENT_IO_PAD, "IO_PAD")),
      IO_OUTPUT_BUFFER(element_symbol(DEV_ELEMENT_IO_OUTPUT_BUFFER, "IO_OUTPUT_BUFFER")),
      IO_INPUT_BUFFER(element_symbol(DEV_ELEMENT_IO_INPUT_BUFFER, "IO_INPUT_BUFFER")),
      HSSI_PLD_INTERFACE(FPP_SYMBOL::use("HSSI_PLD_INTERFACE")), HSSI_TO_PLD_IN(FPP_SYMBOL::use("HSSI_TO_PLD_IN")),
      HSSI_IPORT_LOGICAL_BUNDLE(FPP_SYMBOL::use("HSSI_IPORT_LOGICAL_BUNDLE")),
      HSSI_OPORT_LOGICAL_BUNDLE(FPP_SYMBOL::use("HSSI_OPORT_LOGICAL_BUNDLE")),
      IO_FUNCTION(FPP_SYMBOL::use("IO_FUNCTION")), GPIO(FPP_SYMBOL::use("GPIO")),
      CDR_PLL_AS_CMU(FPP_SYMBOL::use("CDR_PLL_AS_CMU")), HSSI_NO_ROTATE_IPORT(FPP_SYMBOL::use("HSSI_NO_ROTATE_IPORT")),
      HSSI_NO_ROTATE_OPORT(FPP_SYMBOL::use("HSSI_NO_ROTATE_OPORT")) {}
