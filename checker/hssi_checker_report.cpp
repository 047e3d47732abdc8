/*
 * Takes over each message it is given and either posts and deletes it or queues it, while one
 * status records the worst outcome so far.
 */
#include "checker/hssi_checker_report.h"

#include "platform/msg/msg.h"

// Constructor and destructor are defined here because the queue's unique_ptr needs the complete
// MSG_POST, which the header only declares.
HSSI_CHECKER_REPORT::HSSI_CHECKER_REPORT() = default;

HSSI_CHECKER_REPORT::~HSSI_CHECKER_REPORT() = default;

void HSSI_CHECKER_REPORT::raise_status(HSSI_CHECKER_STATUS status) {
    // Relies on the numeric order of the enum: HELD_BACK (1) after ERROR (2) changes nothing.
    if (status > m_status) m_status = status;
}

void HSSI_CHECKER_REPORT::post_error(MSG_POST* msg) {
    msg->post();
    delete msg;
    raise_status(HSSI_CHECKER_STATUS::ERROR);
}

void HSSI_CHECKER_REPORT::post_note(MSG_POST* msg) {
    msg->post();
    delete msg;
}

void HSSI_CHECKER_REPORT::hold_back(MSG_POST* msg) {
    hold_back_silently(msg);
    raise_status(HSSI_CHECKER_STATUS::HELD_BACK);
}

void HSSI_CHECKER_REPORT::hold_back_silently(MSG_POST* msg) { m_queued_messages.emplace_back(msg); }

void HSSI_CHECKER_REPORT::note_failed_step() { raise_status(HSSI_CHECKER_STATUS::HELD_BACK); }

void HSSI_CHECKER_REPORT::note_error() { raise_status(HSSI_CHECKER_STATUS::ERROR); }

void HSSI_CHECKER_REPORT::forgive_held_back_findings() {
    if (m_status == HSSI_CHECKER_STATUS::HELD_BACK) m_status = HSSI_CHECKER_STATUS::CLEAR;
}

// Only the messages go; the status they raised stays.
void HSSI_CHECKER_REPORT::delete_held_back_messages() { m_queued_messages.clear(); }
