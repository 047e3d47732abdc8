// The check runs of the checker model, which end in the trial floorplan: what each of the holder's
// phase entries runs, and the order of a run's steps.
#pragma once

#include "checker/hssi_check_runs_if.h"

class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_CHECK_RUN_DRIVER final : public HSSI_CHECK_RUNS_IF {
public:
    bool pre_placement_legality_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) override;
    // "hssi_disable_floorplan" skips the run (true, and the run is not counted).
    bool add_optional_constraints(HSSI_ERROR_MESSAGE_CHECKER& checker) override;
    // "hssi_disable_post_place_check" skips the checks (true).
    bool post_placement_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) override;

    // The location and capacity rules and the trial floorplan; `queue_mode` marks the
    // optional-constraints run. Skipped by "fza_module_hssi_disable_error_message" and without strips.
    static void run_error_message_check(HSSI_ERROR_MESSAGE_CHECKER& checker, bool queue_mode);
};

// Tells the checker model where its check runs are (the placement modules do so when made).
void hssi_register_check_runs();
