// Device-model additions of the ZC family; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_ZC_DEV_CREATE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_ZC_DEV_CREATE();
    ~HSSI_FPP_ZC_DEV_CREATE() override;
};
