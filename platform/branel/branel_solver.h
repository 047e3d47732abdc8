// The atom-parameter resolution library's solve of a logical netlist: for every atom it asks the
// instructor about the parameters it resolves and settles those the instructor hands it for the
// current stage or for now. The stand-in knows a few transceiver buffer parameters (below) and
// resolves them to fixed values; it records what every solve was asked (branel_solver_testing.h
// reads it back).
//
// Parameters asked about, by the atom's device element (lower-case basic type, parameter names):
//   3457 "hssi_mk2_pma_rx_buf": "refclk_en", "pm_mk2_rx_path_prot_mode", "pm_mk2_rx_datarate" (bit vector 4496)
//   3472 "hssi_mk_pma_rx_buf": "pm_mk_rx_datarate" (bit vector 4608)
//   3462 "hssi_mk2_pma_tx_buf": "pm_mk2_tx_datarate" (bit vector 4541)
//   3475 "hssi_mk_pma_tx_buf": "pm_mk_tx_datarate" (bit vector 4625)
// A data rate resolves to BRANEL::STAND_IN_DATA_RATE_BPS as a 64-bit vector. Given a settings getter
// (branel_vsf_getter.h), it asks it per atom for the location assignment and STAND_IN_XCVR_PARAM.
#pragma once

#include "platform/branel/branel_atom_param.h"

#include <cstdint>

class CDB_ATOM_NETLIST;

namespace BRANEL {

class VSF_GETTER;

inline constexpr uint64_t STAND_IN_DATA_RATE_BPS = 10312500000ULL;

// Solves the atoms of the netlist (this level only); true.
bool solve_logical_netlist(CDB_ATOM_NETLIST* netlist, VSF_GETTER* vsf_getter, const ATOM_PARAM_INSTRUCTOR& instructor,
                           bool flag);
// The library's instructor for a stage: every parameter of a modifiable atom is handled and settled now.
ATOM_PARAM_INSTRUCTOR get_standard_instructor(int stage);

}  // namespace BRANEL
