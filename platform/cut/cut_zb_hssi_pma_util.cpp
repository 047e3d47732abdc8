#include "platform/cut/cut_zb_hssi_pma_util.h"

static int s_before_placement_calls = 0;

void CUT_ZB_HSSI_PMA_UTIL::set_param_of_hssi_atoms_before_placement(CDB_ATOM_NETLIST*) { ++s_before_placement_calls; }

int CUT_ZB_HSSI_PMA_UTIL::before_placement_calls() { return s_before_placement_calls; }
