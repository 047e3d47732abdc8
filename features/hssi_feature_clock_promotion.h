// Core-clock promotion of transceiver clocks; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_CLOCK_PROMOTION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_CLOCK_PROMOTION();
    ~HSSI_FEATURE_CLOCK_PROMOTION() override;
};
