// A placement block of the die: its element, position, physical implementation and its
// place in the block hierarchy.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class DYGR_BLK_PHYSICAL_IMPLEMENTATION;
class DYGR_PLACE_INFO;
class DYGR_BLOCK_HIERARCHY_INFO;

class DYGR_PLACE_BLOCK {
public:
    DEV_GLOBAL_ID get_gid() const { return m_gid; }
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    int get_x() const { return m_x; }
    int get_y() const { return m_y; }
    int get_z() const { return m_z; }
    // Null for a block without implementation.
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* get_physical_implementation() const { return m_implementation; }

private:
    friend class DYGR_PLACE_INFO;
    friend class DYGR_BLOCK_HIERARCHY_INFO;
    friend struct DYGR_PLACE_INFO_TESTING;  // places blocks (dygr_place_info_testing.h)
    DEV_GLOBAL_ID m_gid = DEV_ILLEGAL_GLOBAL_ID;
    DEV_ELEMENT_ENUM m_element{};
    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_z = 0;
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* m_implementation = nullptr;
    uint32_t m_port_re_begin = 0;  // first entry of this block's RE table in the place info
    DEV_GLOBAL_ID m_parent = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID m_first_child = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID m_last_child = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID m_next_sibling = DEV_ILLEGAL_GLOBAL_ID;
};
