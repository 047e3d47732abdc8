// The ZE family's core-clock promotion of transceiver clocks, registered as the netlist is legalized;
// it always promotes through the clock-promotion rules.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_CLOCK_PROMOTION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_CLOCK_PROMOTION();
    ~HSSI_FEATURE_CLOCK_PROMOTION() override;

    bool netlist_legalize_without_design() override;
};
