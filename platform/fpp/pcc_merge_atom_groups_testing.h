// What a merge-group set (pcc_merge_atom_groups.h) was given, read back by the tests.
#pragma once

#include "platform/fpp/pcc_merge_atom_groups.h"

#include <vector>

// The collected atoms, and the cells given the merge-group requirement, in order.
const std::vector<const CDB_ATOM_NODE*>& pcc_merge_atom_groups_atoms(const PCC_MERGE_ATOM_GROUPS& groups);
const std::vector<FPP_CELL*>& pcc_merge_atom_groups_requirement_cells(const PCC_MERGE_ATOM_GROUPS& groups);
