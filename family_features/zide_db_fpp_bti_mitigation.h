// BTI mitigation of unused channels; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DB_FPP_BTI_MITIGATION : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_BTI_MITIGATION();
    ~ZIDE_DB_FPP_BTI_MITIGATION() override;
};
