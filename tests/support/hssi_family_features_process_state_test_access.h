// Starts the family features' process-wide state over, as in a new process.
#pragma once

#include "family_features/hssi_family_features_process_state.h"

struct HSSI_FAMILY_FEATURES_PROCESS_STATE_TEST_ACCESS {
    static void reset() { HSSI_FAMILY_FEATURES_PROCESS_STATE::reset(); }
};
