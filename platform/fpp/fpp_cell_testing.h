// The framework's side of a placer cell (fpp_cell.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/fpp/fpp_cell.h"

// Puts the cell in the merge group the framework gave it when it merged equivalent atoms (-1: none).
void fpp_cell_set_merge_group(FPP_CELL& cell, int group);
