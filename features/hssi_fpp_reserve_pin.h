// Reserved transceiver pins; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_RESERVE_PIN : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RESERVE_PIN();
    ~HSSI_FPP_RESERVE_PIN() override;
};
