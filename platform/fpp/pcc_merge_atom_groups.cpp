/*
 * Marks cells as members of a named merge group and separately gathers the design's atoms of the
 * listed elements. Both records build up in the object over successive calls. The resource that
 * offers merging is created independently of them.
 */
#include "platform/fpp/pcc_merge_atom_groups.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_resource.h"

#include <algorithm>

namespace {

FPP_SYMBOL merge_group_symbol() { return FPP_SYMBOL::use("MERGE_GROUP"); }

}  // namespace

PCC_MERGE_ATOM_GROUPS::PCC_MERGE_ATOM_GROUPS(const std::string& name, CUT_COMPARE_ATOMS* comparer,
                                             std::vector<DEV_ELEMENT_ENUM> mergeable_elements)
    : m_name(name), m_comparer(comparer), m_mergeable_elements(std::move(mergeable_elements)) {}

PCC_MERGE_ATOM_GROUPS::~PCC_MERGE_ATOM_GROUPS() = default;

void PCC_MERGE_ATOM_GROUPS::add_requirement(FPP_CELL* cell, bool flag) {
    if (cell == nullptr) return;
    // The group's name is the requirement's value, so objects built with the same name mark their
    // cells alike.
    const FPP_VAL group(FPP_SYMBOL::use(m_name.c_str()));
    // A repeat call neither records the cell twice nor changes the flag, so the first call's flag
    // stands.
    if (cell->has_requirement(merge_group_symbol(), group)) return;
    cell->add_requirement(FPP_REQUIREMENT(merge_group_symbol(), group, 1, flag ? 1 : 0));
    m_requirement_cells.push_back(cell);
}

void PCC_MERGE_ATOM_GROUPS::add_atoms_from_design(const CDB_ATOM_NETLIST* netlist) {
    if (netlist == nullptr) return;
    // Atoms are appended to those of earlier calls until clear is called.
    for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (std::find(m_mergeable_elements.begin(), m_mergeable_elements.end(), atom->get_element_enum()) !=
            m_mergeable_elements.end())
            m_atoms.push_back(atom);
    }
}

// The list of cells that were given the requirement is kept.
void PCC_MERGE_ATOM_GROUPS::clear() { m_atoms.clear(); }

FPP_RESOURCE* PCC_MERGE_ATOM_GROUPS::create_resource_for_merging(bool exclusive, FPP_SYMBOL name) {
    return FPP_RESOURCE::create_simple(name, FPP_VAL(), 1, exclusive ? 1 : 0);
}
