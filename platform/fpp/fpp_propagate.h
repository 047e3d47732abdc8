// The placer's constraint propagation: after placements it narrows the candidate locations of the
// cells still unplaced and answers whether the placer's constraints still hold.
#pragma once

class FPP_DESIGN;
class FPP_DEVICE;

bool fpp_propagate_constraints(FPP_DESIGN* design, FPP_DEVICE* device, bool force);
