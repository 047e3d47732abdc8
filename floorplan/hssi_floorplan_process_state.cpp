/*
 * Keeps the class's flags in one static STATE whose defaults are false, so queries made before a
 * mark or record call answer false. A failed detail floorplan reads as attempted but not
 * succeeded.
 */
#include "floorplan/hssi_floorplan_process_state.h"

HSSI_FLOORPLAN_PROCESS_STATE::STATE HSSI_FLOORPLAN_PROCESS_STATE::s_state;

bool HSSI_FLOORPLAN_PROCESS_STATE::hssi_floorplan_constraints_added() { return s_state.floorplan_constraints_added; }
void HSSI_FLOORPLAN_PROCESS_STATE::mark_floorplan_constraints_added() { s_state.floorplan_constraints_added = true; }
bool HSSI_FLOORPLAN_PROCESS_STATE::hssi_detail_floorplan_attempted() { return s_state.detail_floorplan_attempted; }
bool HSSI_FLOORPLAN_PROCESS_STATE::hssi_detail_floorplan_succeeded() { return s_state.detail_floorplan_succeeded; }
void HSSI_FLOORPLAN_PROCESS_STATE::record_detail_floorplan(bool succeeded) {
    s_state.detail_floorplan_succeeded = succeeded;
    s_state.detail_floorplan_attempted = true;
}
