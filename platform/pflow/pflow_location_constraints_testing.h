// Setters of the flow's location constraints (pflow_location_constraints.h), for the tests and the
// stand-in fitter: the flow's side that reads the user's assignments.
#pragma once

#include "platform/pflow/pflow_location_constraints.h"

// Constrains the atom to one location (replacing an earlier constraint).
void pflow_location_constraints_add(PFLOW_LOCATION_CONSTRAINTS& constraints, const CDB_ATOM_NODE* atom,
                                    FPP_LOCATION* location);
// Constrains the atom to a region (replacing an earlier constraint).
void pflow_location_constraints_add_region(PFLOW_LOCATION_CONSTRAINTS& constraints, const CDB_ATOM_NODE* atom,
                                           const FPP_REGION_CONSTRAINT& region);
// Constrains the cell itself, whatever its atom's constraint.
void pflow_location_constraints_add_region(PFLOW_LOCATION_CONSTRAINTS& constraints, const FPP_CELL* cell,
                                           const FPP_REGION_CONSTRAINT& region);
void pflow_location_constraints_clear(PFLOW_LOCATION_CONSTRAINTS& constraints);
