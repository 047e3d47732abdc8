#include "features/hssi_fpp_disable_iport_rotate.h"

HSSI_FPP_DISABLE_IPORT_ROTATE::HSSI_FPP_DISABLE_IPORT_ROTATE() = default;
HSSI_FPP_DISABLE_IPORT_ROTATE::~HSSI_FPP_DISABLE_IPORT_ROTATE() = default;
