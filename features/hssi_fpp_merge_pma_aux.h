// Merging of PMA auxiliary blocks into their channels; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_MERGE_PMA_AUX : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_MERGE_PMA_AUX();
    ~HSSI_FPP_MERGE_PMA_AUX() override;
};
