// The core-clock module's promotion pass, as far as it calls back the plug-in: for every output that a
// periphery module registered a discovery callback for, the callback names the atoms behind the output whose
// core clock that module promotes itself. The stand-in core-clock module only records rules and
// registrations; the host asks each callback about the netlist's outputs it was registered for, and says
// which atoms it names.
#pragma once

class CDB_ATOM_NETLIST;

// One info line per loaded output of a registered port type and element whose callback names atoms.
void host_report_core_clock_discoveries(const CDB_ATOM_NETLIST& netlist);
