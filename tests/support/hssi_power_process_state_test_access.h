// Starts the power-supply feature's process-wide state over, as in a new process, for a test that
// runs the once-per-process steps twice.
#pragma once

#include "power/hssi_power_process_state.h"

struct HSSI_POWER_PROCESS_STATE_TEST_ACCESS {
    static void reset() { HSSI_POWER_PROCESS_STATE::reset(); }
};
