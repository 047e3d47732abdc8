#include "family_features/hssi_fpp_zc_dev_create.h"

HSSI_FPP_ZC_DEV_CREATE::HSSI_FPP_ZC_DEV_CREATE() = default;
HSSI_FPP_ZC_DEV_CREATE::~HSSI_FPP_ZC_DEV_CREATE() = default;
