#include "floorplan/hssi_check_run_driver.h"

#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "floorplan/hssi_trial_floorplan.h"
#include "platform/cfg/cfg.h"

namespace {

// The driver keeps no state: one serves every checker of the process.
HSSI_CHECK_RUN_DRIVER s_driver;

}  // namespace

bool HSSI_CHECK_RUN_DRIVER::pre_placement_legality_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    checker.reset_check_state();
    checker.check_channel_rules();
    run_error_message_check(checker, false);
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    return checker.report().status() != HSSI_CHECKER_STATUS::ERROR;
}

bool HSSI_CHECK_RUN_DRIVER::add_optional_constraints(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    if (cfg_is_on("hssi_disable_floorplan", false)) return true;
    checker.reset_check_state();
    checker.check_channel_rules();
    run_error_message_check(checker, true);
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    return HSSI_CHECKER_PROCESS_STATE::hssi_detail_floorplan_attempted() ||
           HSSI_CHECKER_PROCESS_STATE::hssi_floorplan_constraints_added();
}

bool HSSI_CHECK_RUN_DRIVER::post_placement_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    if (cfg_is_on("hssi_disable_post_place_check", false)) return true;
    // The family mode is 1 or 2 once a model has been built; a checker without one has no strips to judge.
    bool result = true;
    const int32_t family_mode = HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode();
    if (family_mode == HSSI_FAMILY_MODE_TWO_STRIPS || family_mode == HSSI_FAMILY_MODE_SIX_STRIPS) {
        result = checker.check_strips_after_placement();
        checker.print_cgb_clock_sources();
    }
    // The whole-design checks reach the caller only through their messages and the checker's status.
    checker.check_cumulative_datarate();
    checker.check_crypto_cipher_support();
    return result;
}

void HSSI_CHECK_RUN_DRIVER::run_error_message_check(HSSI_ERROR_MESSAGE_CHECKER& checker, bool queue_mode) {
    if (cfg_is_on("fza_module_hssi_disable_error_message")) return;
    if (checker.strips().empty()) return;
    checker.run().modes().constraints_phase = queue_mode;
    checker.check_location_constraints();
    checker.check_device_capacity();
    HSSI_TRIAL_FLOORPLAN(checker).floorplan(queue_mode);
    checker.run().modes().constraints_phase = false;
}

void hssi_register_check_runs() {
    hssi_set_check_runs_provider([]() -> HSSI_CHECK_RUNS_IF* { return &s_driver; });
}
