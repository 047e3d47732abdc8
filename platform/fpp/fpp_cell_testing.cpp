/*
 * Reaches the private merge group through a struct that FPP_CELL befriends.
 */
#include "platform/fpp/fpp_cell_testing.h"

struct FPP_CELL_TESTING {
    static int& merge_group(FPP_CELL& cell) { return cell.m_merge_group; }
};

// Writes the cell alone; the design's merge_group_cells() finds just cells that went through
// add_cell_to_merge_group().
void fpp_cell_set_merge_group(FPP_CELL& cell, int group) { FPP_CELL_TESTING::merge_group(cell) = group; }
