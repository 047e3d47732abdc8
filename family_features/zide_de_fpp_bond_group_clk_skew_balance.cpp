#include "family_features/zide_de_fpp_bond_group_clk_skew_balance.h"

ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() = default;
ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE::~ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() = default;
