// Package-level pin shorts; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_PKG_SHORT : public HSSI_FPP_FEATURE {
public:
    ~HSSI_FEATURE_PKG_SHORT() override;
};
