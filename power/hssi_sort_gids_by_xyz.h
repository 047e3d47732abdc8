// Orders block gids by the x, then y, then z of their placement blocks in the current part's device
// graph (hssi_gid_xyz_less); gids at one position keep no particular order.
#pragma once

#include <vector>

void hssi_sort_gids_by_xyz(std::vector<int>::iterator first, std::vector<int>::iterator last);
