// The flow's location constraints: the region constraint the user (or the flow) gave an atom, and
// through the atom a placer cell. A cell may also carry a constraint of its own, which wins. The
// flow's side fills them (pflow_location_constraints_testing.h).
//
//   const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
//   FPP_REGION_CONSTRAINT region = constraints->get_region_constraint(rx_pad_cell);
#pragma once

#include "platform/fpp/fpp_region_constraint.h"

#include <map>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;

class PFLOW_LOCATION_CONSTRAINTS {
public:
    // The atom's constraint; unconstrained when it has none or for no atom.
    FPP_REGION_CONSTRAINT get_region_constraint(const CDB_ATOM_NODE* atom) const;
    // The cell's own constraint, else that of the atom the cell stands for (asked of the module that
    // made the cell); unconstrained when neither exists.
    FPP_REGION_CONSTRAINT get_region_constraint(const FPP_CELL* cell) const;

private:
    friend struct PFLOW_LOCATION_CONSTRAINTS_TESTING;  // its setters (pflow_location_constraints_testing.h)

    std::map<const CDB_ATOM_NODE*, FPP_REGION_CONSTRAINT> m_atoms;
    std::map<const FPP_CELL*, FPP_REGION_CONSTRAINT> m_cells;
};
