// Input ports that must not rotate; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_DISABLE_IPORT_ROTATE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_DISABLE_IPORT_ROTATE();
    ~HSSI_FPP_DISABLE_IPORT_ROTATE() override;
};
