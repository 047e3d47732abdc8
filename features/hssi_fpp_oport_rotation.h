// Rotation of transceiver output ports among equivalent routing; lets every phase go on unchanged until its rules
// exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_OPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_OPORT_ROTATION();
    ~HSSI_FPP_OPORT_ROTATION() override;
};
