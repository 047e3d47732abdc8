#include "power/hssi_fpp_power_supply.h"

static HSSI_FPP_POWER_SUPPLY* s_current_power_supply = nullptr;

HSSI_FPP_POWER_SUPPLY* hssi_current_power_supply() { return s_current_power_supply; }

HSSI_FPP_POWER_SUPPLY::HSSI_FPP_POWER_SUPPLY() { s_current_power_supply = this; }

HSSI_FPP_POWER_SUPPLY::~HSSI_FPP_POWER_SUPPLY() {
    if (s_current_power_supply == this) s_current_power_supply = nullptr;
}
