#include "platform/pflow/pflow_location_constraints_testing.h"

#include "platform/cdb/cdb_atom_node.h"

struct PFLOW_LOCATION_CONSTRAINTS_TESTING {
    static auto& constraints(PFLOW_LOCATION_CONSTRAINTS& constraints) { return constraints.m_constraints; }
};

void pflow_location_constraints_set_region_constraint(PFLOW_LOCATION_CONSTRAINTS& constraints,
                                                      const CDB_ATOM_NODE* atom,
                                                      const PFLOW_REGION_CONSTRAINT& constraint) {
    if (atom == nullptr) return;
    PFLOW_LOCATION_CONSTRAINTS_TESTING::constraints(constraints).insert_or_assign(atom->get_id(), constraint);
}
