#include "features/hssi_fpp_te_test.h"

HSSI_FPP_TE_TEST::HSSI_FPP_TE_TEST() = default;
HSSI_FPP_TE_TEST::~HSSI_FPP_TE_TEST() = default;
