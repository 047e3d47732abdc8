// Read-backs of the atom legality framework's installed plug-ins (cut_atom_legality.h). The list is
// process-wide, so these are defined beside it in the suite.
#pragma once

#include "platform/cut/cut_atom_legality.h"

#include <vector>

const std::vector<CUT_ATOM_LEGALITY_PLUGIN*>& cut_atom_legality_plugins();
// Deletes the installed plug-ins (a test's clean-up; the fitter never does).
void cut_atom_legality_clear_plugins();
