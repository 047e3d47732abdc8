#include "power/hssi_fpp_power_supply_zc.h"

HSSI_FPP_POWER_SUPPLY_ZC::HSSI_FPP_POWER_SUPPLY_ZC() = default;
HSSI_FPP_POWER_SUPPLY_ZC::~HSSI_FPP_POWER_SUPPLY_ZC() = default;
