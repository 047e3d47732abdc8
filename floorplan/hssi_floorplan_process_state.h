// The floorplan's process-wide marks, in one place: a trial floorplan of the optional-constraints phase
// has run; the detail floorplan has run (committed or undone: it never runs again in the process) and
// whether the placer's constraints held after its placements. Nothing resets them while the process
// runs, whatever models come and go; the tests alone can start them over
// (HSSI_FLOORPLAN_PROCESS_STATE_TEST_ACCESS).
#pragma once

struct HSSI_FLOORPLAN_PROCESS_STATE_TEST_ACCESS;

class HSSI_FLOORPLAN_PROCESS_STATE {
public:
    HSSI_FLOORPLAN_PROCESS_STATE() = delete;

    static bool hssi_floorplan_constraints_added();
    static void mark_floorplan_constraints_added();
    static bool hssi_detail_floorplan_attempted();
    static bool hssi_detail_floorplan_succeeded();
    static void record_detail_floorplan(bool succeeded);

private:
    friend struct HSSI_FLOORPLAN_PROCESS_STATE_TEST_ACCESS;

    struct STATE {
        bool floorplan_constraints_added = false;
        bool detail_floorplan_attempted = false;
        bool detail_floorplan_succeeded = false;
    };
    static STATE s_state;
    // Back to the state of a new process.
    static void reset() { s_state = STATE(); }
};
