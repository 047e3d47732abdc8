// Questions about the current part and the placer's device: the order of gids by position, the gid of
// a routing node, the speed grade and timing information, and the clock frequency of a rate.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/gen/big_time.h"

#include <cstdint>
#include <string>

class DTM_TIMING_INFO;
class DYGR_PLACE_INFO;
class FPP_RR_NODE;

// Orders gids by the x, then y, then z of their placement blocks in the device graph.
class hssi_gid_xyz_less {
public:
    explicit hssi_gid_xyz_less(const DYGR_PLACE_INFO& place_info) : m_place_info(&place_info) {}
    bool operator()(DEV_GLOBAL_ID a, DEV_GLOBAL_ID b) const;

private:
    const DYGR_PLACE_INFO* m_place_info;
};

// Turns a data rate into the clock frequency that carries it (half the rate, in MHz) and a
// frequency into MHz; other values stay as they are.
void hssi_normalize_big_time(BIG_TIME& time);

// The routing gid of a placer routing node: its own, else the first of its children's (one level);
// -1 (as an unsigned gid) when none has one.
uint32_t hssi_get_gid_of_rr_node(const FPP_RR_NODE* node);

// The speed grade of the current part; 0 without a current device, basic information or part.
DEV_SPEED_ENUM hssi_get_current_speed_grade();
std::string hssi_get_current_speed_grade_name();
DTM_TIMING_INFO* hssi_get_current_timing_info();
bool hssi_speed_grade_allows_extended_atx_pll_range();
bool hssi_speed_grade_is_dash_one(bool flag);
