// A bond group's chain links, which only the group itself reads: the tests check them here.
#pragma once

#include "features/hssi_fpp_bonding_groups.h"

struct HSSI_FPP_BONDING_GROUP_TEST_ACCESS {
    static const auto& previous_channel(const HSSI_FPP_BONDING_GROUP& group) { return group.m_previous_channel; }
    static const auto& next_channel(const HSSI_FPP_BONDING_GROUP& group) { return group.m_next_channel; }
    static const auto& tx_channel_cell_index_map(const HSSI_FPP_BONDING_GROUP& group) {
        return group.m_tx_channel_cell_index_map;
    }
};
