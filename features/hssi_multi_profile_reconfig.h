// Multi-profile reconfiguration settings; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_MULTI_PROFILE_RECONFIG : public HSSI_FPP_FEATURE {
public:
    HSSI_MULTI_PROFILE_RECONFIG();
    ~HSSI_MULTI_PROFILE_RECONFIG() override;
};
