// Routing that can reach transceiver inputs made dearer: every placer routing node in the fan-in
// closure of a transceiver block's input port costs 200 more, so that routing which does not need
// those nodes goes elsewhere. Each run raises each node once, however many inputs it reaches.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_RR_ADJUST : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RR_ADJUST();
    ~HSSI_FPP_RR_ADJUST() override;

    bool create_device() override;
};
