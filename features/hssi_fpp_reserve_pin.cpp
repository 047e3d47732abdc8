#include "features/hssi_fpp_reserve_pin.h"

HSSI_FPP_RESERVE_PIN::HSSI_FPP_RESERVE_PIN() = default;
HSSI_FPP_RESERVE_PIN::~HSSI_FPP_RESERVE_PIN() = default;
