// The check runs of the checker model: what every run resets and the order of its steps.
#include "checker/hssi_capacity_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_location_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

void HSSI_ERROR_MESSAGE_CHECKER::reset_check_state() {
    // The run state keeps the channels' nearest TX clusters of their region constraints from run to run,
    // so a region-constrained channel that a later run finds again may be filed in its bank twice.
    m_run.reset(m_strips, m_groups);
    m_report.delete_held_back_messages();
}

void HSSI_ERROR_MESSAGE_CHECKER::run_error_message_check(bool queue_mode) {
    if (cfg_is_on("fza_module_hssi_disable_error_message")) return;
    if (m_strips.empty()) return;
    if (queue_mode)
        m_run.modes().constraints_phase = true;
    else
        m_run.modes().constraints_phase = false;
    HSSI_LOCATION_RULES(*this, m_report).check_location_constraints();
    HSSI_CAPACITY_RULES(*this, m_report, m_run).check_device_capacity();
    floorplan(queue_mode);
    m_run.modes().constraints_phase = false;
}
