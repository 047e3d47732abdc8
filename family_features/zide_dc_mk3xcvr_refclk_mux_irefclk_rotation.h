// Reference-clock multiplexer rotation of mk3 tiles; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION : public HSSI_FPP_FEATURE {
public:
    ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION();
    ~ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION() override;
};
