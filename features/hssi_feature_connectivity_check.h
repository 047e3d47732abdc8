// Connectivity check of transceiver atoms; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_CONNECTIVITY_CHECK : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_CONNECTIVITY_CHECK();
    ~HSSI_FEATURE_CONNECTIVITY_CHECK() override;
};
