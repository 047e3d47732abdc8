// What the atom-modification utility (amm_atom_mod_utility.h) changed, read back by the stand-in
// fitter's report and the tests.
#pragma once

#include "platform/amm/amm_atom_mod_utility.h"

#include <string>
#include <vector>

// Every change in the order made.
const std::vector<AMM_CHANGE>& amm_atom_mod_utility_changes(const AMM_ATOM_MOD_UTILITY& utility);
void amm_atom_mod_utility_clear_changes(AMM_ATOM_MOD_UTILITY& utility);
// Every change refused for an atom or a netlist that is not modifiable, in the order asked:
// "delete atom rx_pad: the atom is not modifiable".
const std::vector<std::string>& amm_atom_mod_utility_refusals(const AMM_ATOM_MOD_UTILITY& utility);
