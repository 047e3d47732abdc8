// One routing element (RE) of the device graph: its fan-out gids and its grid position.
// Records live in the route information, one slot per gid, so a record is reached in
// constant time and holds no heap storage of its own.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class DYGR_ROUTE_INFO;

class DYGR_ROUTE_ELEMENT {
public:
    uint32_t get_fanout_size() const { return m_fanout_count; }
    // The gid of fan-out `index`, or DEV_ILLEGAL_GLOBAL_ID when `index` is past the end.
    DEV_GLOBAL_ID get_fanout(uint32_t index) const;
    int get_x() const { return m_x; }
    int get_y() const { return m_y; }
    // The position within the (x, y) tile; 0 when the die gave none.
    int get_z() const { return m_z; }

private:
    friend class DYGR_ROUTE_INFO;
    friend struct DYGR_ROUTE_INFO_TESTING;    // adds route elements (dygr_route_info_testing.h)
    const DYGR_ROUTE_INFO* m_info = nullptr;  // null: the gid is no routing element
    uint32_t m_fanout_begin = 0;
    uint32_t m_fanout_count = 0;
    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_z = 0;
    DEV_GLOBAL_ID m_blc_block_gid = DEV_ILLEGAL_GLOBAL_ID;
};
