#include "family_features/zide_db_fpp_cdr_pll.h"

ZIDE_DB_FPP_CDR_PLL::ZIDE_DB_FPP_CDR_PLL() = default;
ZIDE_DB_FPP_CDR_PLL::~ZIDE_DB_FPP_CDR_PLL() = default;
