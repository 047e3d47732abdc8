// The process-wide state of the checker code: one of each per process. Only the current-checker
// pointer follows a model's life; everything else keeps its value when a model is destroyed.
#pragma once

#include <cstdint>

class HSSI_ERROR_MESSAGE_CHECKER;

// The checker of the last model a holder built; null before the first and once that checker is gone.
extern HSSI_ERROR_MESSAGE_CHECKER* hssi_current_error_message_checker;
// The strip geometry: 1 (two strips, split by x) when the flow's family is 54, else 2 (six strips, by
// side and band). 1 at load; every model build sets it.
extern int32_t hssi_error_message_family_mode;
// Check runs of the process, pre-placement and optional-constraints alike. Counted per process, not
// per model: the checks that act on the first run act on the first run of the process.
extern int32_t hssi_error_message_run_count;
// Set once some channel, PLL, master CGB or reference-clock pin carries a user location constraint;
// never cleared. The detail floorplan holds back while it is set (unless allowed by an option).
extern uint8_t hssi_location_constraint_found;
// A trial floorplan of the optional-constraints phase has run.
extern uint8_t hssi_floorplan_constraints_added;
// The detail floorplan has run (committed or undone); it never runs again in the process.
extern uint8_t hssi_detail_floorplan_attempted;
// The result of the detail floorplan: the placer's constraints held after its placements.
extern uint8_t hssi_detail_floorplan_succeeded;
