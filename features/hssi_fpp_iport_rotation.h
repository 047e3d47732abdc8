// Rotation of transceiver input ports among equivalent routing; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_IPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_IPORT_ROTATION();
    ~HSSI_FPP_IPORT_ROTATION() override;
};
