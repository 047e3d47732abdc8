// Read-backs of the placer's macrocells (fpp_macrocell.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/fpp/fpp_macrocell.h"

#include <vector>

class FPP_CELL;
class FPP_DESIGN;

// The design's macrocells, in the order they were made.
std::vector<FPP_MACROCELL*> fpp_design_macrocells(const FPP_DESIGN& design);
// The macrocell's cells in the order they were added, and its preferred child (null when none).
const std::vector<FPP_CELL*>& fpp_macrocell_children(const FPP_MACROCELL& macrocell);
FPP_CELL* fpp_macrocell_preferred_child(const FPP_MACROCELL& macrocell);
