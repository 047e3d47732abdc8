// The fitter's atom legality check: when the fitter loads the plug-in it calls the plug-in's export
// that installs its atom legality plug-ins (HSSI::load_cut_atom_legality_plugin), and before the
// periphery placement it judges every atom of the design through one CUT_ATOM_LEGALITY and shows the
// messages of the rules that failed.
#pragma once

#include <string>

class CDB_ATOM_NETLIST;
class HOST_PLUGIN;
struct HOST_PHASE;

// The linker name of the export ("HSSI::load_cut_atom_legality_plugin()" mangled as the compiler
// mangles it).
const std::string& host_atom_legality_loader_symbol();

// Calls the export once; HOST_INPUT_ERROR when the plug-in does not export it.
void host_install_atom_legality_plugins(const HOST_PLUGIN& plugin);

// Judges every atom of the netlist and posts what the rules recorded; false when an atom is illegal
// with an error (a rule that failed with a warning lets the run go on). The phase's note counts the
// atoms judged and the illegal ones.
bool host_check_atom_legality(const CDB_ATOM_NETLIST& netlist, HOST_PHASE& phase);
