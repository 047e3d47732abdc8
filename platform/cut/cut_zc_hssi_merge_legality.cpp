/*
 * Allows a merge when the two atoms differ and the equivalence check accepts them.
 */
#include "platform/cut/cut_zc_hssi_merge_legality.h"

CUT_ZC_HSSI_MERGE_LEGALITY::~CUT_ZC_HSSI_MERGE_LEGALITY() = default;

bool CUT_ZC_HSSI_MERGE_LEGALITY::can_merge(const CDB_ATOM_NODE* first, const CDB_ATOM_NODE* second) const {
    // The identity test comes first, so an atom paired with itself is refused without running the
    // check.
    return first != second && are_two_atoms_equivalent(first, second, 1, nullptr);
}
