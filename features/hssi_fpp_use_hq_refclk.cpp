#include "features/hssi_fpp_use_hq_refclk.h"

HSSI_FPP_USE_HQ_REFCLK::HSSI_FPP_USE_HQ_REFCLK() = default;
HSSI_FPP_USE_HQ_REFCLK::~HSSI_FPP_USE_HQ_REFCLK() = default;
