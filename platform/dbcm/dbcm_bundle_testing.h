// Setter of the design-intent bundle (dbcm_bundle.h), for the tests, the generators and the
// stand-in fitter.
#pragma once

#include "platform/dbcm/dbcm_bundle.h"

// The bundle's device (borrowed; null clears it).
void dbcm_bundle_set_device(DBCM_BUNDLE& bundle, DBCM_DEVICE* device);
