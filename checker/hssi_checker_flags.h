// The switches of the checker model: the options it reads once (and what its build decides of them),
// which the model keeps, and the modes of the check runs, which the run state keeps.
#pragma once

struct HSSI_CHECKER_FLAGS {
    bool detail_floorplan = false;          // "hssi_disable_detail_floorplan" off; the fixed placements may end it
    bool trial_floorplan = false;           // "hssi_disable_floorplan" off; a CPRI channel or the GT side check ends it
    bool macrocell_directives = false;      // "hssi_enable_directive", or strips without PMA-aux blocks
    bool debug_trace = false;               // "hssi_debug_msg"
    bool dump_detail_floorplan = false;     // "hssi_debug_dump_detail_floorplan"
    bool floorplan_with_locations = false;  // "hssi_no_floorplan_with_location" off
    // A channel asks for bonded IO pads: device channels then come only from locations that have them.
    bool bonded_io_pads = false;
    bool print_pll_locations = false;  // "hssi_print_pll_location" (on by default)
    bool operator==(const HSSI_CHECKER_FLAGS&) const = default;
};

struct HSSI_CHECKER_MODES {
    // The check run was started by the optional-constraints phase: the floorplan also places.
    bool constraints_phase = false;
    // The strips offer half their channels; the capacity check decides.
    bool half_capacity = true;
    bool operator==(const HSSI_CHECKER_MODES&) const = default;
};
