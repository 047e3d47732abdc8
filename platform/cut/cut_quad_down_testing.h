// Builders of the stand-in's quad records (cut_quad_down.h), for the tests and synthetic devices.
#pragma once

#include "platform/cut/cut_quad_down.h"

// The records handed out from now on, or none (the query fails).
void cut_ze_set_info_for_hssi_powered_down_quads(const CUT_QUAD_DOWN_BOND_INFO_MAP& quads);
void cut_ze_clear_info_for_hssi_powered_down_quads();
