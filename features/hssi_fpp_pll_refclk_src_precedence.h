// Precedence of PLL reference-clock sources; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE();
    ~HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE() override;
};
