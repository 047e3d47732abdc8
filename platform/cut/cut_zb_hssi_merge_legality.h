// The merge legality of transceiver atoms on the ZB base families.
#pragma once

#include "platform/cut/cut_hssi_merge_legality.h"

class CUT_ZB_HSSI_MERGE_LEGALITY : public CUT_HSSI_MERGE_LEGALITY {
public:
    CUT_ZB_HSSI_MERGE_LEGALITY() = default;
    ~CUT_ZB_HSSI_MERGE_LEGALITY() override;
};
