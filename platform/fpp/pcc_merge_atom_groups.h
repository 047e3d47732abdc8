// Groups of atoms the framework may merge into one cell (atoms of the listed elements that the
// comparer finds equivalent). A cell asks for merging with a requirement; a location offers it with a
// resource. The stand-in records what it is asked (read back through
// pcc_merge_atom_groups_testing.h); the grouping itself is the framework's.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <string>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CUT_COMPARE_ATOMS;
class FPP_RESOURCE;

class PCC_MERGE_ATOM_GROUPS {
public:
    PCC_MERGE_ATOM_GROUPS(const std::string& name, CUT_COMPARE_ATOMS* comparer,
                          std::vector<DEV_ELEMENT_ENUM> mergeable_elements);
    virtual ~PCC_MERGE_ATOM_GROUPS();
    PCC_MERGE_ATOM_GROUPS(const PCC_MERGE_ATOM_GROUPS&) = delete;
    PCC_MERGE_ATOM_GROUPS& operator=(const PCC_MERGE_ATOM_GROUPS&) = delete;

    const std::string& name() const { return m_name; }
    CUT_COMPARE_ATOMS* comparer() const { return m_comparer; }

    // Gives the cell the merge-group requirement ("MERGE_GROUP"); `flag` is the framework's. A cell
    // that has the requirement is not given a second one. Null cells are ignored.
    void add_requirement(FPP_CELL* cell, bool flag);
    // Collects the atoms of the mergeable elements (node-list order, child netlists included).
    void add_atoms_from_design(const CDB_ATOM_NETLIST* netlist);
    // Forgets the collected atoms.
    void clear();
    // A new resource named `name` that lets cells of one merge group share a location; `exclusive`
    // becomes its datum (1 or 0). The location it is added to owns it.
    static FPP_RESOURCE* create_resource_for_merging(bool exclusive, FPP_SYMBOL name);

private:
    friend struct PCC_MERGE_ATOM_GROUPS_TESTING;  // its read-backs (pcc_merge_atom_groups_testing.h)
    std::string m_name;
    CUT_COMPARE_ATOMS* m_comparer;
    std::vector<DEV_ELEMENT_ENUM> m_mergeable_elements;
    std::vector<const CDB_ATOM_NODE*> m_atoms;
    std::vector<FPP_CELL*> m_requirement_cells;
};
