// Builders of a die's routing elements (dygr_route_info.h), for the tests, the generators and the
// stand-in fitter. An RE is declared once; fan-outs keep the order in which they are added.
#pragma once

#include "platform/dygr/dygr_route_info.h"

#include <string>

void dygr_route_info_add_route_element(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int x, int y,
                                       DEV_GLOBAL_ID blc_block_gid = DEV_ILLEGAL_GLOBAL_ID);
// The position of an RE within its (x, y) tile.
void dygr_route_info_set_route_element_z(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int z);
void dygr_route_info_add_fanout(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID from_gid, DEV_GLOBAL_ID to_gid);
// The type and setting name of a configurable RE.
void dygr_route_info_set_route_element_setting(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int type,
                                               std::string setting_name);
// The RE of an input port bit of the block at a location.
void dygr_route_info_set_iport_route_element(DYGR_ROUTE_INFO& info, int location, DB_INPUT_PORT_TYPE port_type,
                                             uint16_t port_index, DEV_GLOBAL_ID gid);
// Capacity hints.
void dygr_route_info_reserve(DYGR_ROUTE_INFO& info, uint32_t gid_count, uint64_t fanout_count);
