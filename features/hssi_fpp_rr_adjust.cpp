#include "features/hssi_fpp_rr_adjust.h"

HSSI_FPP_RR_ADJUST::HSSI_FPP_RR_ADJUST() = default;
HSSI_FPP_RR_ADJUST::~HSSI_FPP_RR_ADJUST() = default;
