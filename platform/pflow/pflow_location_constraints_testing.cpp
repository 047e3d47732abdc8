/*
 * Gives the fitter's side access to the constraint map: adding goes through the class's public
 * method, while clearing and counting reach the private map through a befriended struct.
 */
#include "platform/pflow/pflow_location_constraints_testing.h"

struct PFLOW_LOCATION_CONSTRAINTS_TESTING {
    static const auto& constraints(const PFLOW_LOCATION_CONSTRAINTS& constraints) { return constraints.m_constraints; }
    static auto& constraints(PFLOW_LOCATION_CONSTRAINTS& constraints) { return constraints.m_constraints; }
};

void pflow_location_constraints_set_region_constraint(PFLOW_LOCATION_CONSTRAINTS& constraints,
                                                      const CDB_ATOM_NODE* atom,
                                                      const PFLOW_REGION_CONSTRAINT& constraint) {
    // Going through add_region keeps the null and replacement rules in one place.
    constraints.add_region(atom, constraint);
}

void pflow_location_constraints_clear(PFLOW_LOCATION_CONSTRAINTS& constraints) {
    // Pointers obtained earlier from get_region_constraint dangle after this.
    PFLOW_LOCATION_CONSTRAINTS_TESTING::constraints(constraints).clear();
}

size_t pflow_location_constraints_size(const PFLOW_LOCATION_CONSTRAINTS& constraints) {
    return PFLOW_LOCATION_CONSTRAINTS_TESTING::constraints(constraints).size();
}
