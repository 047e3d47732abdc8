// What the fitter tells the user about the plug-in's changes to their netlist: the atoms the
// atom-modification utility inserted and deleted and the inputs it rewired, with the design file's
// port names.
#pragma once

#include "host/host_phase_changes.h"

#include <cstddef>
#include <vector>

class AMM_ATOM_MOD_UTILITY;

// The changes recorded from `first` on, one kind each (inserted, deleted, rewired), a kind without a
// change left out. An input rewired more than once is one change, from its first driver to its last;
// one that ends at the driver it started from is none.
std::vector<HOST_CHANGES_OF_A_KIND> host_netlist_changes(const AMM_ATOM_MOD_UTILITY& utility, size_t first);
