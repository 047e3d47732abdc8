// The design side of the I/O periphery of a generated ZB or ZC part, as the suite's I/O module gives it
// to the placer before the transceiver module builds its design: for every pad of the netlist whose
// input buffer feeds a transceiver atom, or whose output buffer a transceiver atom drives, one I/O
// cluster cell ("IO_CLUSTER") holding the pad's cell and its buffers' cells (the location side is
// synth_xcvr_io_locations.h), asking for a general-purpose pin (requirements GPIO and IO_FUNCTION = GPIO,
// and DIFF_IO_IN where the pad feeds an input buffer), which the transceiver module takes off its pins. The cells
// belong to the given module (the I/O module), which answers for their atoms; pads of core logic and atoms that already
// have a cell get none. On ZE parts only the pads of reference-clock pins get one, which the PLLs' reference-clock
// precedence reads. The fitter's utility library then knows each clustered pad as a transceiver pin (a reference-clock
// pin when its buffer feeds a reference-clock divider) through CUT_ATOM_IO::is_hssi_pin_no_comp, until
// cut_atom_io_clear_hssi_pin_types.
//
//   PCC_MODULE io_module;                      // its design and atom provider set by the framework
//   synth_add_xcvr_io_cells(*part, io_module, netlist);   // then the transceiver module's create_design
#pragma once

#include <vector>

class CDB_ATOM_NETLIST;
class FPP_CELL;
class PCC_MODULE;
class SYNTH_XCVR_DEVICE;

// The I/O cluster cells made, in netlist order of their pads.
std::vector<FPP_CELL*> synth_add_xcvr_io_cells(const SYNTH_XCVR_DEVICE& part, PCC_MODULE& io_module,
                                               const CDB_ATOM_NETLIST& netlist);
