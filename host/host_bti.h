// The stand-in fitter's side of the unused-channel work-around against bias-temperature instability
// (BTI): the project's global request, the design's CLKUSR pad that the I/O module places, and the
// log lines that show the atoms the plug-in inserted for unused channels.
//
//   set_global_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON     # in the settings file
//
// asks to preserve every unused RX and TX channel location of the part.
#pragma once

#include <string>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class DEV_DEVICE;
struct HOST_SETTINGS;

// Hands the global request of the settings read to the fitter utility library, which the plug-in asks
// (on for RX and for RX with TX when PRESERVE_UNUSED_XCVR_CHANNEL is ON globally, off otherwise);
// true when it is on.
bool host_apply_bti_requests();
// The pad the settings assign to the pin named `clkusr_pin` ("PIN_CLKUSR"); null when none.
const CDB_ATOM_NODE* host_clkusr_pad(const HOST_SETTINGS& settings, const std::string& clkusr_pin);
// One line per atom a work-around inserted ("..._WORKAROUND_FITTER_INSERTED_...",
// "RARP_FITTER_INSERTED_..."): its type, the block it is constrained to, and for a CDR PLL its mode
// (16043) and reference-clock select (16052) parameters; nothing when there is none. Returns the
// number of lines.
int host_report_workaround_atoms(const CDB_ATOM_NETLIST& netlist, const DEV_DEVICE& device);
