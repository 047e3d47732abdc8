// How often the ZB parameter helper (cut_zb_hssi_pma_util.h) was asked to set the parameters before
// placement, read back by the tests, and the silicon revisions of ZB devices it answers. Both are
// process-wide, so these are defined beside them in the suite.
#pragma once

#include "platform/cut/cut_zb_hssi_pma_util.h"

int cut_zb_hssi_pma_util_before_placement_calls();
// A later revision of the device replaces the earlier one.
void cut_zb_hssi_pma_util_set_silicon_rev(DEV_DEVICE_ENUM device, int revision);
