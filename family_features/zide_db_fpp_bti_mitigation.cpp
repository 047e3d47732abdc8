#include "family_features/zide_db_fpp_bti_mitigation.h"

ZIDE_DB_FPP_BTI_MITIGATION::ZIDE_DB_FPP_BTI_MITIGATION() = default;
ZIDE_DB_FPP_BTI_MITIGATION::~ZIDE_DB_FPP_BTI_MITIGATION() = default;
