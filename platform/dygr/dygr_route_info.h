// The routing elements of a die: fan-outs, grid positions and the BLC placement block
// each RE belongs to. Storage is flat: one record per gid and one fan-out array in
// compressed-sparse-row order, so a die of millions of REs stays compact. Built through
// dygr_route_info_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dygr/dygr_route_element.h"

#include <cstdint>
#include <utility>
#include <vector>

class DYGR_ROUTE_INFO {
public:
    DYGR_ROUTE_INFO() = default;
    DYGR_ROUTE_INFO(const DYGR_ROUTE_INFO&) = delete;
    DYGR_ROUTE_INFO& operator=(const DYGR_ROUTE_INFO&) = delete;

    // The RE of a gid, or null when the gid is no routing element.
    const DYGR_ROUTE_ELEMENT* get_route_element(DEV_GLOBAL_ID gid) const;
    bool has_route_element(DEV_GLOBAL_ID gid) const { return get_route_element(gid) != nullptr; }
    // The BLC placement block of an RE; DEV_ILLEGAL_GLOBAL_ID when it has none.
    DEV_GLOBAL_ID get_blc_place_block_gid(DEV_GLOBAL_ID re_gid) const;
    uint32_t get_route_element_count() const { return m_re_count; }
    uint64_t get_fanout_count() const;

private:
    friend class DYGR_ROUTE_ELEMENT;
    friend struct DYGR_ROUTE_INFO_TESTING;  // its builders (dygr_route_info_testing.h)
    // Folds the fan-outs added since the last query into the compressed rows.
    void merge_pending_fanouts() const;

    mutable std::vector<DYGR_ROUTE_ELEMENT> m_elements;  // indexed by gid
    mutable std::vector<DEV_GLOBAL_ID> m_fanouts;
    mutable std::vector<std::pair<DEV_GLOBAL_ID, DEV_GLOBAL_ID>> m_pending_fanouts;
    uint32_t m_re_count = 0;
};
