// Adjustment of routing-node costs and capacities; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_RR_ADJUST : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RR_ADJUST();
    ~HSSI_FPP_RR_ADJUST() override;
};
