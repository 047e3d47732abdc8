/*
 * Runs the checker's rule classes in a fixed order for three phases: before placement, when
 * optional constraints are added, and after placement. The first two reset the check state, run
 * the channel rules and then share run_error_message_check, where a mode flag tells them apart.
 * The rule objects are temporaries built over the checker passed in, so whatever a run leaves
 * behind sits in the checker or in process-wide state, not in the driver.
 */
#include "floorplan/hssi_check_run_driver.h"

#include "checker/hssi_capacity_rules.h"
#include "checker/hssi_channel_rules.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_datarate_rules.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_location_rules.h"
#include "checker/hssi_post_placement_rules.h"
#include "checker/hssi_xn_bonding_rules.h"
#include "floorplan/hssi_floorplan_process_state.h"
#include "floorplan/hssi_trial_floorplan.h"
#include "platform/cfg/cfg.h"

namespace {

// The driver keeps no state: one serves every checker of the process.
HSSI_CHECK_RUN_DRIVER s_driver;

}  // namespace

bool HSSI_CHECK_RUN_DRIVER::pre_placement_legality_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    checker.reset_check_state();
    HSSI_CHANNEL_RULES(checker, checker.report(), checker.run()).check_channel_rules();
    run_error_message_check(checker, false);
    // Counted even when run_error_message_check returned early because of its switch or for lack
    // of strips.
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    // A status other than ERROR counts as legal.
    return checker.report().status() != HSSI_CHECKER_STATUS::ERROR;
}

bool HSSI_CHECK_RUN_DRIVER::add_optional_constraints(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    if (cfg_is_on("hssi_disable_floorplan", false)) return true;
    checker.reset_check_state();
    HSSI_CHANNEL_RULES(checker, checker.report(), checker.run()).check_channel_rules();
    run_error_message_check(checker, true);
    HSSI_CHECKER_PROCESS_STATE::count_error_message_run();
    // The answer comes from process-wide floorplan state and not from the checker's status, so a
    // rule error does not by itself make it false.
    return HSSI_FLOORPLAN_PROCESS_STATE::hssi_detail_floorplan_attempted() ||
           HSSI_FLOORPLAN_PROCESS_STATE::hssi_floorplan_constraints_added();
}

bool HSSI_CHECK_RUN_DRIVER::post_placement_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) {
    if (cfg_is_on("hssi_disable_post_place_check", false)) return true;
    // The family mode is 1 or 2 once a model has been built; a checker without one has no strips to judge.
    bool result = true;
    const int32_t family_mode = HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode();
    if (family_mode == HSSI_FAMILY_MODE_TWO_STRIPS || family_mode == HSSI_FAMILY_MODE_SIX_STRIPS) {
        result = HSSI_POST_PLACEMENT_RULES(checker, checker.report(), checker.run()).check_strips_after_placement();
        HSSI_XN_BONDING_RULES(checker, checker.report()).print_cgb_clock_sources();
    }
    // The whole-design checks reach the caller only through their messages and the checker's status.
    HSSI_DATARATE_RULES datarate(checker, checker.report());
    datarate.check_cumulative_datarate();
    datarate.check_crypto_cipher_support();
    return result;
}

void HSSI_CHECK_RUN_DRIVER::run_error_message_check(HSSI_ERROR_MESSAGE_CHECKER& checker, bool queue_mode) {
    if (cfg_is_on("fza_module_hssi_disable_error_message")) return;
    if (checker.strips().empty()) return;
    // Set before the rules and cleared after the floorplan, so the steps in between can read the
    // phase. A return added between the two assignments would leave the flag set after an
    // optional-constraints run.
    checker.run().modes().constraints_phase = queue_mode;
    HSSI_LOCATION_RULES(checker, checker.report()).check_location_constraints();
    HSSI_CAPACITY_RULES(checker, checker.report(), checker.run()).check_device_capacity();
    HSSI_TRIAL_FLOORPLAN(checker).floorplan(queue_mode);
    checker.run().modes().constraints_phase = false;
}

void hssi_register_check_runs() {
    // Hands out the address of a static object, so the receiver must not delete it.
    hssi_set_check_runs_provider([]() -> HSSI_CHECK_RUNS_IF* { return &s_driver; });
}
