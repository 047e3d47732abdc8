// Analog parameters of placed channels; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_ANALOG_PARAMETER : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_ANALOG_PARAMETER();
    ~HSSI_FPP_ANALOG_PARAMETER() override;
};
