#include "family_features/zide_db_fpp_gt.h"

ZIDE_DB_FPP_GT::ZIDE_DB_FPP_GT(int channel_triplet_limit) : m_channel_triplet_limit(channel_triplet_limit) {}
ZIDE_DB_FPP_GT::~ZIDE_DB_FPP_GT() = default;

bool ZIDE_DB_FPP_GT::can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, int* data, MSG_POST** msg) {
    return HSSI_FPP_FEATURE::can_likely_place(cell, location, data, msg);
}
