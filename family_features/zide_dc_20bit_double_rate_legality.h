// Legality of 20-bit double-rate channels; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY : public HSSI_FPP_FEATURE {
public:
    ~ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY() override;
};
