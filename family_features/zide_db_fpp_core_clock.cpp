#include "family_features/zide_db_fpp_core_clock.h"

ZIDE_DB_FPP_CORE_CLOCK::ZIDE_DB_FPP_CORE_CLOCK() = default;
ZIDE_DB_FPP_CORE_CLOCK::~ZIDE_DB_FPP_CORE_CLOCK() = default;
