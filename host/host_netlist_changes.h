// What the fitter tells the user about the plug-in's changes to their netlist: after a phase, the
// atoms the atom-modification utility inserted, deleted and rewired, as a short table (name, type,
// why), with the design file's port names.
#pragma once

#include <cstddef>

class AMM_ATOM_MOD_UTILITY;

// Prints the changes recorded from `first` on, after "netlist changes after <phase>:".
void host_print_netlist_changes(const AMM_ATOM_MOD_UTILITY& utility, size_t first, const char* phase);
