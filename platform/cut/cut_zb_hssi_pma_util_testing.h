// How often the ZB parameter helper (cut_zb_hssi_pma_util.h) was asked to set the parameters before
// placement, read back by the tests.
#pragma once

#include "platform/cut/cut_zb_hssi_pma_util.h"

int cut_zb_hssi_pma_util_before_placement_calls();
