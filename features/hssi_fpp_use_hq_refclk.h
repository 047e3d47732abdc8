// Use of high-quality reference clocks; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_USE_HQ_REFCLK : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_USE_HQ_REFCLK();
    ~HSSI_FPP_USE_HQ_REFCLK() override;
};
