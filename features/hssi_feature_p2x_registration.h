// Tells the core-interface periphery module which parts of the placer's model cross between the
// transceivers and the core fabric: the routing nodes of the core-interface routing elements, and the
// terminals of the listed transceiver atoms that reach core-side atoms, as ports of their cells.
// Never fails a phase.
//
// Built by: ZIDE_DC_FPP_MODULE, ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_P2X_REGISTRATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_P2X_REGISTRATION();
    ~HSSI_FEATURE_P2X_REGISTRATION() override;

    bool create_device() override;
    bool create_design() override;
};
