// A TX channel whose PLD adapter transfers at double data rate into a 20-bit serializer, with its byte
// serializer off, must take its core clock (tx_coreclkin) from an fPLL: any other clock cannot keep the
// adapter's two transfers per cycle aligned with the serializer. Checked before placement.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY : public HSSI_FPP_FEATURE {
public:
    ~ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY() override;

    // One error per offending channel; false when there was one. "20bit_double_rate_tx_pld_clk"
    // (default on, read once per process) turns the check off.
    bool pre_placement_legality_checks() override;
};
