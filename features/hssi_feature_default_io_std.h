// The ZE family's default I/O standards of transceiver pins, set as the netlist is legalized (the ZB
// and ZC modules run the operation in their own netlist phase).
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_DEFAULT_IO_STD : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_DEFAULT_IO_STD();
    ~HSSI_FEATURE_DEFAULT_IO_STD() override;

    bool netlist_legalize_without_design() override;
};
