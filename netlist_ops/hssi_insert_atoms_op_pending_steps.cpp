// The steps of the atom insertion whose rules are not built yet, in one place: until they are, each
// changes nothing and succeeds (the GDR check finds no violation), so the chain runs through them.
//
//   step 2  replace_refclk_dividers          reference-clock divider replacement
//   step 3  insert_core_to_hssi_atoms        core, clock and interface rewiring
//   step 6  connect_dcm_to_row_clock         core, clock and interface rewiring
//   step 7  report_dcm_clocks_to_top_ports   core, clock and interface rewiring
//   step 8  remove_unused_ksmm2_atoms        core, clock and interface rewiring
//   step 9  connect_pld_to_rsfec             core, clock and interface rewiring
//   step 10 check_zdica_core_support         device-support checks
//   step 11 check_hps_cpu_core_support       device-support checks
//   step 12 check_gdr_refclk_core_fanout     device-support checks
// and is_trivial_refclk_divider of the divider replacement (no divider is called trivial yet).
#include "netlist_ops/hssi_insert_atoms_op.h"

bool HSSI_INSERT_ATOMS_OP::is_trivial_refclk_divider(const CDB_ATOM_NODE*) { return false; }

bool HSSI_INSERT_ATOMS_OP::replace_refclk_dividers(CUT_MSGR*) { return true; }
bool HSSI_INSERT_ATOMS_OP::insert_core_to_hssi_atoms() { return true; }
bool HSSI_INSERT_ATOMS_OP::connect_dcm_to_row_clock() { return true; }
bool HSSI_INSERT_ATOMS_OP::report_dcm_clocks_to_top_ports() { return true; }
bool HSSI_INSERT_ATOMS_OP::remove_unused_ksmm2_atoms() { return true; }
bool HSSI_INSERT_ATOMS_OP::connect_pld_to_rsfec() { return true; }
bool HSSI_INSERT_ATOMS_OP::check_zdica_core_support() { return true; }
bool HSSI_INSERT_ATOMS_OP::check_hps_cpu_core_support() { return true; }
bool HSSI_INSERT_ATOMS_OP::check_gdr_refclk_core_fanout() { return false; }
