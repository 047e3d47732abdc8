// How the checker's messages name an atom, and whether the user switched off an atom's pin check.
#pragma once

#include <string>

class CDB_ATOM_NODE;

// The short hierarchy path of the atom's instance name, as messages name an atom; "" for no atom.
std::string hssi_atom_short_hpath(const CDB_ATOM_NODE* atom);
// Whether the atom's reference-clock pin check is switched off by the user (its XCVR_REFCLK_PIN_CHECK
// text is other than "OFF", in any letter case); false for no atom or no such assignment.
bool hssi_atom_has_option_931(const CDB_ATOM_NODE* atom);
