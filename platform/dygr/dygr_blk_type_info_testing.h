// Builders of a block type (dygr_blk_type_info.h), its physical implementations
// (dygr_blk_physical_implementation.h) and their ports (dygr_blk_port_info.h), for the tests, the
// generators and the stand-in fitter.
#pragma once

#include "platform/dygr/dygr_blk_type_info.h"

// --- block type
void dygr_blk_type_info_add_blc_re_type(DYGR_BLK_TYPE_INFO& info, DEV_ELEMENT_ENUM re_element);
DYGR_BLK_PHYSICAL_IMPLEMENTATION& dygr_blk_type_info_add_physical_implementation(DYGR_BLK_TYPE_INFO& info);
// Null when the block type has no implementation `index`.
DYGR_BLK_PHYSICAL_IMPLEMENTATION* dygr_blk_type_info_get_mutable_implementation(const DYGR_BLK_TYPE_INFO& info,
                                                                                size_t index);

// --- physical implementation. Ports can only be added before the first block uses it, which
// freezes it (dygr_place_info_add_place_block).
DYGR_BLK_PORT_INFO& dygr_blk_physical_implementation_add_port(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation,
                                                              int type, uint32_t port_type_index, int bus_width,
                                                              DEV_ELEMENT_ENUM re_element, int route_type);
void dygr_blk_physical_implementation_add_subblock(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation,
                                                   DEV_ELEMENT_ENUM element,
                                                   const DYGR_BLK_PHYSICAL_IMPLEMENTATION* subblock_implementation);
void dygr_blk_physical_implementation_freeze(DYGR_BLK_PHYSICAL_IMPLEMENTATION& implementation);

// --- port; each returns the port
DYGR_BLK_PORT_INFO& dygr_blk_port_info_set_route_type(DYGR_BLK_PORT_INFO& port, int bit, int route_type);
DYGR_BLK_PORT_INFO& dygr_blk_port_info_set_matches_wysiwyg_port(DYGR_BLK_PORT_INFO& port, bool matches);
