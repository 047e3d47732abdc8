// The fitter's side of the location constraints (pflow_location_constraints.h): how the stand-in
// fitter and the tests constrain the design's atoms (a later constraint of an atom replaces the
// earlier one; a null atom gets none), and how many there are.
#pragma once

#include "platform/pflow/pflow_location_constraints.h"

#include <cstddef>

void pflow_location_constraints_set_region_constraint(PFLOW_LOCATION_CONSTRAINTS& constraints,
                                                      const CDB_ATOM_NODE* atom,
                                                      const PFLOW_REGION_CONSTRAINT& constraint);
// Drops every constraint.
void pflow_location_constraints_clear(PFLOW_LOCATION_CONSTRAINTS& constraints);
// How many atoms are constrained.
size_t pflow_location_constraints_size(const PFLOW_LOCATION_CONSTRAINTS& constraints);
