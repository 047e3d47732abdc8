// CDR PLL placement checks of the ZB family; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DB_FPP_CDR_PLL : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_CDR_PLL();
    ~ZIDE_DB_FPP_CDR_PLL() override;
};
