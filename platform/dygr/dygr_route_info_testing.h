// Builders of a die's routing elements (dygr_route_info.h), for the tests, the generators and the
// stand-in fitter. An RE is declared once; fan-outs keep the order in which they are added.
#pragma once

#include "platform/dygr/dygr_route_info.h"

void dygr_route_info_add_route_element(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID gid, int x, int y,
                                       DEV_GLOBAL_ID blc_block_gid = DEV_ILLEGAL_GLOBAL_ID);
void dygr_route_info_add_fanout(DYGR_ROUTE_INFO& info, DEV_GLOBAL_ID from_gid, DEV_GLOBAL_ID to_gid);
// Capacity hints.
void dygr_route_info_reserve(DYGR_ROUTE_INFO& info, uint32_t gid_count, uint64_t fanout_count);
