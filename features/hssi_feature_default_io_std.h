// Default I/O standards of transceiver pins; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FEATURE_DEFAULT_IO_STD : public HSSI_FPP_FEATURE {
public:
    HSSI_FEATURE_DEFAULT_IO_STD();
    ~HSSI_FEATURE_DEFAULT_IO_STD() override;
};
