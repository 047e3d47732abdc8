#include "platform/pflow/pflow_location_constraints.h"

#include "platform/cdb/cdb_atom_node.h"

const PFLOW_REGION_CONSTRAINT* PFLOW_LOCATION_CONSTRAINTS::get_region_constraint(const CDB_ATOM_NODE* atom) const {
    if (atom == nullptr) return nullptr;
    auto it = m_constraints.find(atom->get_id());
    return it == m_constraints.end() ? nullptr : &it->second;
}
