// What the checks of the checker model say and how: the status that becomes the pre-placement verdict,
// and the messages held back instead of posted.
//
// A check posts an error at once (status ERROR), posts a warning or information at once (status
// unchanged), or holds a finding back (status at least HELD_BACK). No finding lowers the status, so an
// error already posted keeps the verdict failed. Held-back messages are never posted: the next check
// run or the report's end deletes them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class MSG_POST;
// The one step that may forgive held-back findings (its trial floorplan); see forgive_held_back_findings.
class HSSI_ERROR_MESSAGE_CHECKER;
// A test-only way to forgive findings; defined under tests/.
struct HSSI_CHECKER_REPORT_TEST_ACCESS;

// The checker's status: no finding, a held-back finding or failed trial step, an error posted.
enum class HSSI_CHECKER_STATUS : int32_t { CLEAR = 0, HELD_BACK = 1, ERROR = 2 };

class HSSI_CHECKER_REPORT {
public:
    HSSI_CHECKER_REPORT();
    // Deletes the held-back messages unposted.
    ~HSSI_CHECKER_REPORT();
    HSSI_CHECKER_REPORT(const HSSI_CHECKER_REPORT&) = delete;
    HSSI_CHECKER_REPORT& operator=(const HSSI_CHECKER_REPORT&) = delete;

    HSSI_CHECKER_STATUS status() const { return m_status; }
    // Posts the error, deletes it and sets the status to ERROR.
    void post_error(MSG_POST* msg);
    // Posts a warning or information message and deletes it; the status stays.
    void post_note(MSG_POST* msg);
    // Keeps the finding back, unposted; the status becomes at least HELD_BACK.
    void hold_back(MSG_POST* msg);
    // Keeps a message back without a finding of its own: the status stays.
    void hold_back_silently(MSG_POST* msg);
    // A trial step failed without a message: the status becomes at least HELD_BACK.
    void note_failed_step();
    // An error the caller reports without a message of its own: the status becomes ERROR.
    void note_error();
    // Deletes the held-back messages unposted.
    void delete_held_back_messages();
    const std::vector<std::unique_ptr<MSG_POST>>& held_back_messages() const { return m_queued_messages; }

private:
    friend class HSSI_ERROR_MESSAGE_CHECKER;
    // The trial floorplan (floorplan/) is the one step that forgives, in the constraints phase.
    friend class HSSI_TRIAL_FLOORPLAN;
    friend struct HSSI_CHECKER_REPORT_TEST_ACCESS;

    // The optional-constraints floorplan does not let held-back findings stop it: HELD_BACK becomes
    // CLEAR. An error stays.
    void forgive_held_back_findings();
    void raise_status(HSSI_CHECKER_STATUS status);

    HSSI_CHECKER_STATUS m_status = HSSI_CHECKER_STATUS::CLEAR;
    std::vector<std::unique_ptr<MSG_POST>> m_queued_messages;
};
