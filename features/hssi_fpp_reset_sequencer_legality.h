// Legality of reset-sequencer placement; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class HSSI_FPP_RESET_SEQUENCER_LEGALITY : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RESET_SEQUENCER_LEGALITY();
    ~HSSI_FPP_RESET_SEQUENCER_LEGALITY() override;
};
