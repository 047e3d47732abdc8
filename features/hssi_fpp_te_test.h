// Placement of the test-engine atoms; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_TE_TEST : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_TE_TEST();
    ~HSSI_FPP_TE_TEST() override;
};
