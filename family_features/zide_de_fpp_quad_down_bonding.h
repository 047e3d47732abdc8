// Bonding across powered-down quads; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DE_FPP_QUAD_DOWN_BONDING : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_FPP_QUAD_DOWN_BONDING();
    ~ZIDE_DE_FPP_QUAD_DOWN_BONDING() override;
};
