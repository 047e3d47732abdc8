/*
 * Gives the tests read-only access to the two vectors inside a merge-group set through one
 * accessor struct; they get references to the set's own vectors, so nothing is copied.
 */
#include "platform/fpp/pcc_merge_atom_groups_testing.h"

struct PCC_MERGE_ATOM_GROUPS_TESTING {
    static auto& atoms(const PCC_MERGE_ATOM_GROUPS& groups) { return groups.m_atoms; }
    static auto& requirement_cells(const PCC_MERGE_ATOM_GROUPS& groups) { return groups.m_requirement_cells; }
};

const std::vector<const CDB_ATOM_NODE*>& pcc_merge_atom_groups_atoms(const PCC_MERGE_ATOM_GROUPS& groups) {
    return PCC_MERGE_ATOM_GROUPS_TESTING::atoms(groups);
}

const std::vector<FPP_CELL*>& pcc_merge_atom_groups_requirement_cells(const PCC_MERGE_ATOM_GROUPS& groups) {
    return PCC_MERGE_ATOM_GROUPS_TESTING::requirement_cells(groups);
}
