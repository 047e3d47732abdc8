// One bit of a block port that has its own routing element (RE), as the port model of
// HSSI_DEVICE_INFO records it.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

// For an output port the port type is the interned symbol of its DB_OUTPUT_PORT_TYPE.
struct HSSI_PORT_RE_INFO {
    uint32_t m_re_gid = DEV_ILLEGAL_GLOBAL_ID;
    uint32_t m_block_gid = DEV_ILLEGAL_GLOBAL_ID;
    uint32_t m_port_type = 0;
    uint16_t m_port_index = 0;
};
