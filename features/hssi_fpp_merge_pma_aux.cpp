#include "features/hssi_fpp_merge_pma_aux.h"

HSSI_FPP_MERGE_PMA_AUX::HSSI_FPP_MERGE_PMA_AUX() = default;
HSSI_FPP_MERGE_PMA_AUX::~HSSI_FPP_MERGE_PMA_AUX() = default;
