// Placement rules of CXL channels; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_CXL_PLACEMENT : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_CXL_PLACEMENT();
    ~HSSI_FPP_CXL_PLACEMENT() override;
};
