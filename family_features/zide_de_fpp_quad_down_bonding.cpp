#include "family_features/zide_de_fpp_quad_down_bonding.h"

ZIDE_DE_FPP_QUAD_DOWN_BONDING::ZIDE_DE_FPP_QUAD_DOWN_BONDING() = default;
ZIDE_DE_FPP_QUAD_DOWN_BONDING::~ZIDE_DE_FPP_QUAD_DOWN_BONDING() = default;
