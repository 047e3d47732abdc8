// Extraction of the routing paths chosen by the placement; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_EXTRACT_RE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_EXTRACT_RE();
    ~HSSI_FPP_EXTRACT_RE() override;
};
