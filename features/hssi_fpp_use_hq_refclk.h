// High- and low-quality reference-clock paths of the ZC crossbars. Inputs 8 and 9 of a crossbar's
// "IQCLK" bus are the high-quality paths; the device side marks every crossbar fan-out with the quality
// of its input, and the design side restricts each reference-clock connection to one kind of path
// according to the XCVR_USE_HQ_REFCLK assignment on the reference-clock pin.
//
// Built by: ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_USE_HQ_REFCLK : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_USE_HQ_REFCLK();
    ~HSSI_FPP_USE_HQ_REFCLK() override;

    // "HSSI_HQ_REFCLK" or "HSSI_LQ_REFCLK" on every "IQCLK" fan-out of a crossbar node; true.
    bool create_device() override;
    // A port restriction on the destination of every link out of a reference-clock cell; true.
    bool create_design() override;
};
