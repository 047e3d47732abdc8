// The ZE family's connectivity check of the transceiver netlist, run as the netlist is legalized
// (the ZB and ZC modules run theirs when they create the design).
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_CONNECTIVITY_CHECK : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_CONNECTIVITY_CHECK();
    ~HSSI_FEATURE_CONNECTIVITY_CHECK() override;

    // The check on the flow's netlist; false when it found an illegal connection.
    bool netlist_legalize_without_design() override;
};
