#include "platform/pflow/pflow_location_constraints.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/pcc_module.h"

FPP_REGION_CONSTRAINT PFLOW_LOCATION_CONSTRAINTS::get_region_constraint(const CDB_ATOM_NODE* atom) const {
    auto it = atom != nullptr ? m_atoms.find(atom) : m_atoms.end();
    return it != m_atoms.end() ? it->second : FPP_REGION_CONSTRAINT();
}

FPP_REGION_CONSTRAINT PFLOW_LOCATION_CONSTRAINTS::get_region_constraint(const FPP_CELL* cell) const {
    if (cell == nullptr) return FPP_REGION_CONSTRAINT();
    auto it = m_cells.find(cell);
    if (it != m_cells.end()) return it->second;
    if (cell->module() == nullptr) return FPP_REGION_CONSTRAINT();
    return get_region_constraint(cell->module()->get_atom_from_fpp_cell(cell));
}
