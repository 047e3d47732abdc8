// Setting up the timing accessories (tdc_accessories.h), as the fitter does after placement.
#pragma once

#include "platform/tdb/tdc_accessories.h"

// Makes accessories exist with the timing netlist given (not owned; may be null).
void tdc_set_accessories(TDB_NETLIST* timing_netlist);
// Removes them: tdc_get_accessories answers null.
void tdc_clear_accessories();
