/*
 * Counts the calls made before placement in one process-wide counter that the helper objects
 * share; the netlist is left alone.
 */
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_testing.h"

// Nothing here resets the count, so a reader has to compare it with an earlier value.
static int s_before_placement_calls = 0;

void CUT_ZB_HSSI_PMA_UTIL::set_param_of_hssi_atoms_before_placement(CDB_ATOM_NETLIST*) { ++s_before_placement_calls; }

// The read-back (cut_zb_hssi_pma_util_testing.h) stays beside the count.
int cut_zb_hssi_pma_util_before_placement_calls() { return s_before_placement_calls; }
