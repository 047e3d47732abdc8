// Registration of transceiver routing with the core-interface service; lets every phase go on unchanged until its rules
// exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_P2X_REGISTRATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_P2X_REGISTRATION();
    ~HSSI_FEATURE_P2X_REGISTRATION() override;
};
