// Clock-skew balance of bonding groups; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE();
    ~ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE() override;
};
