// The placer's simple placement: one cell on one location, as a placement try under a check-point
// makes it. It refuses a location that cannot take the cell and then leaves the placement alone.
#pragma once

class FPP_CELL;
class FPP_LOCATION;
class FPP_PLACE_FAILURE_LOG;

// Places the cell on the location; false, nothing placed, when the location does not have the cell's
// type or holds another cell. The failure log (may be null) is not written by the stand-in.
bool fpp_place_simple(FPP_CELL* cell, FPP_LOCATION* location, FPP_PLACE_FAILURE_LOG* log);
