// Distance limit between clock receivers and their loads; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_CLKRX_DISTANCE_LIMITATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_CLKRX_DISTANCE_LIMITATION();
    ~HSSI_FPP_CLKRX_DISTANCE_LIMITATION() override;
};
