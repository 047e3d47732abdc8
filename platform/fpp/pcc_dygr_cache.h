// The placer framework's cache of device-graph look-ups for one piece of work: the die's
// route information and the top block of a BLC placement block (remembered once asked).
#pragma once

#include "platform/dev/dev_enums.h"

#include <unordered_map>

class DYGR_DIE_INFO;
class DYGR_PLACE_INFO;
class DYGR_ROUTE_INFO;

class PCC_DYGR_CACHE {
public:
    // The device graph of the current device's die (no graph: every look-up answers none).
    PCC_DYGR_CACHE();
    explicit PCC_DYGR_CACHE(const DYGR_DIE_INFO* die);

    // Null when there is no device graph.
    const DYGR_ROUTE_INFO* get_route_info() const { return m_route_info; }
    const DYGR_PLACE_INFO* get_place_info() const { return m_place_info; }
    // The top block of a BLC placement block; DEV_ILLEGAL_GLOBAL_ID for a gid that is no block.
    DEV_GLOBAL_ID get_top_block_gid(DEV_GLOBAL_ID blc_block_gid) const;

private:
    const DYGR_ROUTE_INFO* m_route_info = nullptr;
    const DYGR_PLACE_INFO* m_place_info = nullptr;
    mutable std::unordered_map<DEV_GLOBAL_ID, DEV_GLOBAL_ID> m_top_blocks;
};
