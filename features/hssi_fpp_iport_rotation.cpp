#include "features/hssi_fpp_iport_rotation.h"

HSSI_FPP_IPORT_ROTATION::HSSI_FPP_IPORT_ROTATION() = default;
HSSI_FPP_IPORT_ROTATION::~HSSI_FPP_IPORT_ROTATION() = default;
