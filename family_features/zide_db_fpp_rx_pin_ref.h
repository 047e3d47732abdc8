// Receiver pins used as reference clocks; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DB_FPP_RX_PIN_REF : public HSSI_FPP_FEATURE {
public:
    ZIDE_DB_FPP_RX_PIN_REF();
    ~ZIDE_DB_FPP_RX_PIN_REF() override;
};
