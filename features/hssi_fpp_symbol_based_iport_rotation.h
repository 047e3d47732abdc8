// Input-port rotation by port symbols; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION();
    ~HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION() override;
};
