// Selection among several routing paths; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION();
    ~HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION() override;
};
