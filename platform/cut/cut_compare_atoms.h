// The fitter utility library's atom comparison: whether atoms are equivalent, so that one atom can
// stand for all of them (a merge). The stand-in compares identity and parameters; check type 0, the
// full comparison, also wants every input bit on both atoms, carrying the same signal. The message
// collector is the suite's and is accepted as it has it.
#pragma once

#include <vector>

class CDB_ATOM_NODE;
class CUT_MSGR;

class CUT_COMPARE_ATOMS {
public:
    CUT_COMPARE_ATOMS() = default;
    virtual ~CUT_COMPARE_ATOMS();
    CUT_COMPARE_ATOMS(const CUT_COMPARE_ATOMS&) = delete;
    CUT_COMPARE_ATOMS& operator=(const CUT_COMPARE_ATOMS&) = delete;

    // True when every atom has the first one's atom type and device element and the same parameter
    // values (and, for check type 0, the same inputs). False for a null atom; true for fewer than two.
    virtual bool are_atoms_equivalent(const std::vector<const CDB_ATOM_NODE*>& atoms, int check_type,
                                      CUT_MSGR* collector) const;
    bool are_two_atoms_equivalent(const CDB_ATOM_NODE* first, const CDB_ATOM_NODE* second, int check_type,
                                  CUT_MSGR* collector) const {
        return are_atoms_equivalent({first, second}, check_type, collector);
    }
};
