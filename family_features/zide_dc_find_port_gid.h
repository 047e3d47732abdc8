// The global routing id of a block's port, looked up in the device graph by the port's placer symbol.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <cstdint>

// The first routed bit (route type 4) of the block's ports, in port and bus order, whose placer port
// symbol's name contains the name of `port` (a part of the name is enough); 0xFFFFFFFF when none, when
// there is no current device or when the block or its implementation is unknown. `block_id` is the
// placer location's payload (its low 32 bits). A routed port that is neither an input nor an output is
// an internal error.
uint32_t zide_dc_find_port_gid(uint32_t block_id, FPP_SYMBOL port);
