// Starts the checker's process-wide state over, as in a new process, and sets the run count and the
// marks a test needs as its starting point.
#pragma once

#include "checker/hssi_checker_process_state.h"

struct HSSI_CHECKER_PROCESS_STATE_TEST_ACCESS {
    static void reset() { HSSI_CHECKER_PROCESS_STATE::reset(); }
    static int32_t& run_count() { return HSSI_CHECKER_PROCESS_STATE::s_state.run_count; }
    static bool& location_constraint_found() { return HSSI_CHECKER_PROCESS_STATE::s_state.location_constraint_found; }
};

// Short names for the tests.
using CHECKER_STATE = HSSI_CHECKER_PROCESS_STATE;
using CHECKER_STATE_ACCESS = HSSI_CHECKER_PROCESS_STATE_TEST_ACCESS;
