// The fitter's TX deskew after placement (ZB; ZC below): the timing analysis times the placed design (a
// stand-in graph: every net and every path through an atom, with a delay that grows with the
// distance between the placed blocks), then the plug-in's exported ZIDE_DB_TX_DESKEW_OP runs on the
// netlist (constructor, init, work, destructor), and the log shows the settings it wrote.
#pragma once

class CDB_ATOM_NETLIST;
class CDB_CHIP_DB_ENTRY;
class FPP_DESIGN;
class HOST_PLUGIN;
struct HOST_PHASE;

// The delays of the stand-in timing graph, in picoseconds: a net, a net per grid step between the
// placed blocks of its driver and its load (none when either is unplaced), a path through an atom.
inline constexpr int HOST_TIMING_NET_PS = 20;
inline constexpr int HOST_TIMING_NET_STEP_PS = 100;
inline constexpr int HOST_TIMING_CELL_PS = 30;

// False when the plug-in does not export the operation (the phase's note says so).
bool host_run_tx_deskew(const HOST_PLUGIN& plugin, CDB_ATOM_NETLIST& netlist, const FPP_DESIGN& placed,
                        HOST_PHASE& phase);
// The ZC TX deskew after placement: the placement committed to the atoms, the plug-in's exported
// ZIDE_DC_TX_DESKEW_OP runs on the chip database (its clock-routing networks) and the netlist, and the
// log shows the settings it wrote.
bool host_run_zc_tx_deskew(const HOST_PLUGIN& plugin, CDB_CHIP_DB_ENTRY& chip_db, CDB_ATOM_NETLIST& netlist,
                           const FPP_DESIGN& placed, HOST_PHASE& phase);
