// Steers every ZE transceiver PLL's reference clock to the transceivers' own reference-clock I/O
// rather than an I/O of a high-voltage (HVIO) bank: the I/O locations that reach a PLL reference
// clock without an HVIO input buffer offer "XCVR_REFCLK", and the I/O cell driving a PLL reference
// clock requires it, unless the user assigned that pin to an HVIO location, whose assignment then
// takes precedence (with a warning).
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <string>

class HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE();
    ~HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE() override;

    bool create_device() override;
    bool create_design() override;
    bool alter_design() override;

    // Whether the named location's I/O cluster holds an HVIO input buffer.
    static bool is_hvio_location(const FPP_DEVICE* device, const std::string& location_name);
};
