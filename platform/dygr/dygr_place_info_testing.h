// Builders of a die's placement view (dygr_place_info.h) and its block-interfaces information
// (dygr_blk_interfaces_info.h), for the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/dygr/dygr_place_info.h"

#include <cstdint>
#include <string>

void dygr_place_info_set_grid(DYGR_PLACE_INFO& info, int column_count, int row_count);
// Room for gids up to gid_count, so that a die-sized generator does not grow the gid index block by block.
void dygr_place_info_reserve(DYGR_PLACE_INFO& info, uint32_t gid_count);
// The block type of the element, created when missing.
DYGR_BLK_TYPE_INFO& dygr_place_info_add_block_type(DYGR_PLACE_INFO& info, DEV_ELEMENT_ENUM element);
// Null when the element has no block type.
DYGR_BLK_TYPE_INFO* dygr_place_info_get_mutable_block_type(const DYGR_PLACE_INFO& info, DEV_ELEMENT_ENUM element);
// Places a block of `gid`; `parent` makes it the last child of that block. The implementation takes
// no more ports from then on.
void dygr_place_info_add_place_block(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID gid, DEV_ELEMENT_ENUM element,
                                     const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation, int x, int y, int z,
                                     DEV_GLOBAL_ID parent = DEV_ILLEGAL_GLOBAL_ID);
// Makes a block that has no parent yet the last child of `parent` (a block placed before its
// enclosing block); std::logic_error otherwise.
void dygr_place_info_set_parent(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID child, DEV_GLOBAL_ID parent);
// The block's instance name in the die.
void dygr_place_info_set_instance_name(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID gid, std::string name);
// The RE that carries bit slot `slot` of a block's implementation.
void dygr_place_info_set_port_re_gid(DYGR_PLACE_INFO& info, DEV_GLOBAL_ID block_gid, uint32_t slot,
                                     DEV_GLOBAL_ID re_gid);
// The die's block-interfaces information, created when missing.
DYGR_BLK_INTERFACES_INFO& dygr_place_info_make_blk_interfaces_info(DYGR_PLACE_INFO& info);
void dygr_blk_interfaces_info_set_interface_name(DYGR_BLK_INTERFACES_INFO& interfaces, int interface_type, int x, int y,
                                                 std::string name);
