// What the holder's phase entries run on the checker model. The check runs end in the trial and
// detail floorplan, which lives above the checker, so the checker declares the runs it starts and the
// layer that owns them registers where to find them.
#pragma once

class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_CHECK_RUNS_IF {
public:
    // The rule checks before placement, messages posted at once; false when the checker holds an error.
    virtual bool pre_placement_legality_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) = 0;
    // The checks again with the trial floorplan in constraints-phase mode, messages held back; true once
    // a constraints-phase floorplan or a detail floorplan has run in the process.
    virtual bool add_optional_constraints(HSSI_ERROR_MESSAGE_CHECKER& checker) = 0;
    // The rule checks after placement.
    virtual bool post_placement_checks(HSSI_ERROR_MESSAGE_CHECKER& checker) = 0;

protected:
    ~HSSI_CHECK_RUNS_IF() = default;
};

// Where the check runs come from: the owner's accessor.
using HSSI_CHECK_RUNS_PROVIDER = HSSI_CHECK_RUNS_IF* (*)();

// Registers the accessor; the last registration counts. Returns the one registered before (null when
// none), so that a test can put it back.
HSSI_CHECK_RUNS_PROVIDER hssi_set_check_runs_provider(HSSI_CHECK_RUNS_PROVIDER provider);

// The check runs; never null. Without a registered accessor, or when the accessor gives none, an
// internal error.
HSSI_CHECK_RUNS_IF* hssi_check_runs();
