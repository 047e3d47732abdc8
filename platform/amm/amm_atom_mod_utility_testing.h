// What the atom-modification utility (amm_atom_mod_utility.h) changed, read back by the stand-in
// fitter's report and the tests.
#pragma once

#include "platform/amm/amm_atom_mod_utility.h"

#include <vector>

// Every change in the order made.
const std::vector<AMM_CHANGE>& amm_atom_mod_utility_changes(const AMM_ATOM_MOD_UTILITY& utility);
void amm_atom_mod_utility_clear_changes(AMM_ATOM_MOD_UTILITY& utility);
