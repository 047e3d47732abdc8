#include "features/hssi_fpp_oport_rotation.h"

HSSI_FPP_OPORT_ROTATION::HSSI_FPP_OPORT_ROTATION() = default;
HSSI_FPP_OPORT_ROTATION::~HSSI_FPP_OPORT_ROTATION() = default;
