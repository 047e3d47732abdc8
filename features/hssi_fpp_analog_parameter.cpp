#include "features/hssi_fpp_analog_parameter.h"

HSSI_FPP_ANALOG_PARAMETER::HSSI_FPP_ANALOG_PARAMETER() = default;
HSSI_FPP_ANALOG_PARAMETER::~HSSI_FPP_ANALOG_PARAMETER() = default;
