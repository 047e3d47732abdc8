// GT channel placement of the ZB family; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DB_FPP_GT : public HSSI_FPP_FEATURE {
public:
    // At most `channel_triplet_limit` channel triplets per group.
    explicit ZIDE_DB_FPP_GT(int channel_triplet_limit);
    ~ZIDE_DB_FPP_GT() override;
    // Answers for the cells it registered with its module; it registers none yet.
    bool can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, int* data, MSG_POST** msg) override;
    int channel_triplet_limit() const { return m_channel_triplet_limit; }

private:
    int m_channel_triplet_limit;
};
