// Bandwidth limits of shared transceiver resources; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_BANDWIDTH_LIMITATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_BANDWIDTH_LIMITATION();
    ~HSSI_FPP_BANDWIDTH_LIMITATION() override;
};
