// The placer's simple placement: one cell on one location, as a placement try under a check-point
// makes it. It refuses a location that cannot take the cell and then leaves the placement alone.
#pragma once

#include <vector>

class FPP_CELL;
class FPP_DEVICE;
class FPP_REGION_CONSTRAINT;
class FPP_LOCATION;
class FPP_PLACE_FAILURE_LOG;

// Places the cell on the location; false, nothing placed, when the location does not have the cell's
// type, lies outside the region of the cell (or of its nearest ancestor that has one), holds another cell,
// does not meet the cell's requirements (fpp_meets_requirements), or has no room below it for the cell's
// members (each inside its own region). The failure log (may be null) is not written by the stand-in.
bool fpp_place_simple(FPP_CELL* cell, FPP_LOCATION* location, FPP_PLACE_FAILURE_LOG* log);
// Appends to `results` the device's locations that could take the cell now: of the cell's type, holding
// no other cell, meeting its requirements, inside the region of the cell (or of its nearest ancestor that
// has one); returns how many it appended. The flags and the two limits (-1: none) of the framework's
// signature are taken and not used.
int fpp_get_legal_locations(FPP_DEVICE* device, FPP_CELL* cell, std::vector<FPP_LOCATION*>& results, bool flag,
                            int limit_a, int limit_b, bool flag2);
// Whether a resource of the location or of one of its ancestors meets each requirement of the cell
// (FPP_RESOURCE::can_meet); merge-group requirements, which say which cells the merge pass may fold together
// after placement, ask nothing of a location.
bool fpp_meets_requirements(const FPP_CELL* cell, const FPP_LOCATION* location);
// The region that applies to the cell: its own when it has one, else its nearest constrained ancestor's;
// null when none does.
const FPP_REGION_CONSTRAINT* fpp_effective_region(const FPP_CELL* cell);
