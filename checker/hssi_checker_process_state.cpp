/*
 * Holds the checker's process-wide values in one static STATE and gives access to them through
 * static functions. Plain values are read and written directly. The three switches are optionals:
 * empty means not read yet, so the first query asks the configuration and later queries return the
 * stored answer, even if the option changes in between.
 */
#include "checker/hssi_checker_process_state.h"

#include "platform/cfg/cfg.h"

HSSI_CHECKER_PROCESS_STATE::STATE HSSI_CHECKER_PROCESS_STATE::s_state;

HSSI_ERROR_MESSAGE_CHECKER* HSSI_CHECKER_PROCESS_STATE::hssi_current_error_message_checker() {
    return s_state.current_checker;
}
void HSSI_CHECKER_PROCESS_STATE::publish_error_message_checker(HSSI_ERROR_MESSAGE_CHECKER* checker) {
    s_state.current_checker = checker;
}
void HSSI_CHECKER_PROCESS_STATE::withdraw_error_message_checker(const HSSI_ERROR_MESSAGE_CHECKER* checker) {
    // The comparison makes the order of ends irrelevant: with A published, then B, withdrawing A
    // changes nothing and withdrawing B leaves null.
    if (s_state.current_checker == checker) s_state.current_checker = nullptr;
}

int32_t HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() { return s_state.family_mode; }
void HSSI_CHECKER_PROCESS_STATE::set_error_message_family_mode(int32_t mode) { s_state.family_mode = mode; }

int32_t HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() { return s_state.run_count; }
void HSSI_CHECKER_PROCESS_STATE::count_error_message_run() { ++s_state.run_count; }

bool HSSI_CHECKER_PROCESS_STATE::hssi_location_constraint_found() { return s_state.location_constraint_found; }
void HSSI_CHECKER_PROCESS_STATE::mark_location_constraint_found() { s_state.location_constraint_found = true; }

// Counts before returning, so the first record gets serial 1 and 0 is not handed out.
uint64_t HSSI_CHECKER_PROCESS_STATE::next_channel_serial() { return ++s_state.channels_made; }

bool HSSI_CHECKER_PROCESS_STATE::placer_model_dump_pending() {
    // A reference, so that the value read below is stored in the shared state and not in a local
    // copy.
    std::optional<bool>& pending = s_state.dump_placer_model;
    if (!pending) pending = cfg_is_on("hssi_error_dump_device", false);
    return *pending;
}
// Stores a definite false, not an empty optional; an empty one would make the next query read the
// option again and could bring the dump back.
void HSSI_CHECKER_PROCESS_STATE::mark_placer_model_dumped() { s_state.dump_placer_model = false; }

bool HSSI_CHECKER_PROCESS_STATE::xn_span_check_on() {
    if (!s_state.check_xn_span) s_state.check_xn_span = cfg_is_on("zb_hssi_check_span", true);
    return *s_state.check_xn_span;
}
bool HSSI_CHECKER_PROCESS_STATE::ksmm_instances_listed() {
    if (!s_state.list_ksmm_instances) s_state.list_ksmm_instances = cfg_is_on("debug_print_ksmm_instances", false);
    return *s_state.list_ksmm_instances;
}
