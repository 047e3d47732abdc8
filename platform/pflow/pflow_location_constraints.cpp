/*
 * Stores at most one constraint per atom, keyed by atom id, with single locations wrapped as
 * regions so that both kinds take the same path.
 */
#include "platform/pflow/pflow_location_constraints.h"

#include "platform/cdb/cdb_atom_node.h"

const PFLOW_REGION_CONSTRAINT* PFLOW_LOCATION_CONSTRAINTS::get_region_constraint(const CDB_ATOM_NODE* atom) const {
    if (atom == nullptr) return nullptr;
    auto it = m_constraints.find(atom->get_id());
    return it == m_constraints.end() ? nullptr : &it->second;
}

void PFLOW_LOCATION_CONSTRAINTS::add(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID location) {
    add_region(atom, PFLOW_REGION_CONSTRAINT::location(location));
}

void PFLOW_LOCATION_CONSTRAINTS::add_region(const CDB_ATOM_NODE* atom, const PFLOW_REGION_CONSTRAINT& region) {
    if (atom == nullptr) return;
    // insert_or_assign needs no default constructor, which operator[] would require and
    // PFLOW_REGION_CONSTRAINT lacks.
    m_constraints.insert_or_assign(atom->get_id(), region);
}
