// Placement of bonded channel groups; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_BONDING : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_BONDING();
    ~HSSI_FPP_BONDING() override;
};
