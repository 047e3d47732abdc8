// Starts the floorplan's process-wide marks over, as in a new process, and sets the marks a test needs
// as its starting point.
#pragma once

#include "floorplan/hssi_floorplan_process_state.h"

struct HSSI_FLOORPLAN_PROCESS_STATE_TEST_ACCESS {
    static void reset() { HSSI_FLOORPLAN_PROCESS_STATE::reset(); }
    static bool& floorplan_constraints_added() {
        return HSSI_FLOORPLAN_PROCESS_STATE::s_state.floorplan_constraints_added;
    }
    static bool& detail_floorplan_attempted() {
        return HSSI_FLOORPLAN_PROCESS_STATE::s_state.detail_floorplan_attempted;
    }
    static bool& detail_floorplan_succeeded() {
        return HSSI_FLOORPLAN_PROCESS_STATE::s_state.detail_floorplan_succeeded;
    }
};

// Short names for the tests.
using FLOORPLAN_STATE = HSSI_FLOORPLAN_PROCESS_STATE;
using FLOORPLAN_STATE_ACCESS = HSSI_FLOORPLAN_PROCESS_STATE_TEST_ACCESS;
