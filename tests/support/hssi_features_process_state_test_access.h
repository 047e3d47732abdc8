// Starts the features layer's process-wide state over, as in a new process.
#pragma once

#include "features/hssi_features_process_state.h"

struct HSSI_FEATURES_PROCESS_STATE_TEST_ACCESS {
    static void reset() { HSSI_FEATURES_PROCESS_STATE::reset(); }
};
