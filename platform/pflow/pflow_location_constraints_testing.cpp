#include "platform/pflow/pflow_location_constraints_testing.h"

struct PFLOW_LOCATION_CONSTRAINTS_TESTING {
    static auto& atoms(PFLOW_LOCATION_CONSTRAINTS& constraints) { return constraints.m_atoms; }
    static auto& cells(PFLOW_LOCATION_CONSTRAINTS& constraints) { return constraints.m_cells; }
};

namespace {
using ACCESS = PFLOW_LOCATION_CONSTRAINTS_TESTING;
}

void pflow_location_constraints_add(PFLOW_LOCATION_CONSTRAINTS& constraints, const CDB_ATOM_NODE* atom,
                                    FPP_LOCATION* location) {
    ACCESS::atoms(constraints)[atom] = FPP_REGION_CONSTRAINT(location);
}

void pflow_location_constraints_add_region(PFLOW_LOCATION_CONSTRAINTS& constraints, const CDB_ATOM_NODE* atom,
                                           const FPP_REGION_CONSTRAINT& region) {
    ACCESS::atoms(constraints)[atom] = region;
}

void pflow_location_constraints_add_region(PFLOW_LOCATION_CONSTRAINTS& constraints, const FPP_CELL* cell,
                                           const FPP_REGION_CONSTRAINT& region) {
    ACCESS::cells(constraints)[cell] = region;
}

void pflow_location_constraints_clear(PFLOW_LOCATION_CONSTRAINTS& constraints) {
    ACCESS::atoms(constraints).clear();
    ACCESS::cells(constraints).clear();
}
