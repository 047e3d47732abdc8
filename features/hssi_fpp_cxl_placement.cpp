#include "features/hssi_fpp_cxl_placement.h"

HSSI_FPP_CXL_PLACEMENT::HSSI_FPP_CXL_PLACEMENT() = default;
HSSI_FPP_CXL_PLACEMENT::~HSSI_FPP_CXL_PLACEMENT() = default;
