#include "features/hssi_fpp_bonding.h"

HSSI_FPP_BONDING::HSSI_FPP_BONDING() = default;
HSSI_FPP_BONDING::~HSSI_FPP_BONDING() = default;
