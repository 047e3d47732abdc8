// Power-supply assignment of transceiver blocks; publishes itself as the running module's power-supply
// feature and lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_POWER_SUPPLY : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_POWER_SUPPLY();
    ~HSSI_FPP_POWER_SUPPLY() override;
};

// The power-supply feature of the running module: the one created last that still exists, or null.
HSSI_FPP_POWER_SUPPLY* hssi_current_power_supply();
