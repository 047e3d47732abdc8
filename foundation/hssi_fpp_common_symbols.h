// The placer symbols that the builders and features use over and over, made once per module.
// Each field is named like the symbol it holds; the record is read-only once built.
#pragma once

#include "platform/fpp/fpp_symbol.h"

class HSSI_FPP_COMMON_SYMBOLS {
public:
    HSSI_FPP_COMMON_SYMBOLS();

    const FPP_SYMBOL MERGE_GROUP;
    const FPP_SYMBOL HSSI_KSMM_INTERFACE_GROUP;
    const FPP_SYMBOL HSSI_BONDED_IO_PADS;
    const FPP_SYMBOL IO_CLUSTER;
    const FPP_SYMBOL IO_PAD;            // the placer type of the I/O pad (DEV_ELEMENT_IO_PAD)
    const FPP_SYMBOL IO_OUTPUT_BUFFER;  // of the I/O output buffer
    const FPP_SYMBOL IO_INPUT_BUFFER;   // of the I/O input buffer
    const FPP_SYMBOL HSSI_PLD_INTERFACE;
    const FPP_SYMBOL HSSI_TO_PLD_IN;
    const FPP_SYMBOL HSSI_IPORT_LOGICAL_BUNDLE;
    const FPP_SYMBOL HSSI_OPORT_LOGICAL_BUNDLE;
    const FPP_SYMBOL IO_FUNCTION;
    const FPP_SYMBOL GPIO;
    const FPP_SYMBOL CDR_PLL_AS_CMU;
    const FPP_SYMBOL HSSI_NO_ROTATE_IPORT;
    const FPP_SYMBOL HSSI_NO_ROTATE_OPORT;
};
