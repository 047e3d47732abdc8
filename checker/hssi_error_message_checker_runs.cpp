// What every check run of the checker model resets.
#include "checker/hssi_error_message_checker.h"

void HSSI_ERROR_MESSAGE_CHECKER::reset_check_state() {
    // The run state keeps the channels' nearest TX clusters of their region constraints from run to run,
    // so a region-constrained channel that a later run finds again may be filed in its bank twice.
    m_run.reset(m_strips, m_groups);
    m_report.delete_held_back_messages();
}
