// Power-supply assignment of the ZC, ZD and ZE families; lets every phase go on unchanged until their
// rules exist.
#pragma once

#include "power/hssi_fpp_power_supply.h"

class HSSI_FPP_POWER_SUPPLY_ZC : public HSSI_FPP_POWER_SUPPLY {
public:
    HSSI_FPP_POWER_SUPPLY_ZC();
    ~HSSI_FPP_POWER_SUPPLY_ZC() override;
};

class HSSI_FPP_POWER_SUPPLY_ZD : public HSSI_FPP_POWER_SUPPLY_ZC {};

class HSSI_FPP_POWER_SUPPLY_ZE : public HSSI_FPP_POWER_SUPPLY_ZD {};
