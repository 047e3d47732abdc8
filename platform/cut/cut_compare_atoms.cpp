/*
 * Decides whether a list of atoms is interchangeable by comparing each with the first. Type,
 * element and parameters are compared for any check type, and input signals only for the full
 * check.
 */
#include "platform/cut/cut_compare_atoms.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_signal.h"

#include <algorithm>

namespace {

bool same_parameters(const CDB_ATOM_PARAMETERS& a, const CDB_ATOM_PARAMETERS& b) {
    return a.strings == b.strings && a.enums == b.enums && a.ints == b.ints && a.bools == b.bools && a.times == b.times;
}

constexpr int FULL_CHECK = 0;

// Every input bit of `a` is on `b` too, carrying the same signal.
bool same_inputs(const CDB_ATOM_NODE& a, const CDB_ATOM_NODE& b) {
    // Looks only at the bits of `a`, so it is one-sided: if `a` has bit 0 and `b` has bits 0 and
    // 1, the extra bit goes unnoticed. The caller therefore runs it in both directions.
    return std::all_of(a.iterms().begin(), a.iterms().end(), [&b](const CDB_ATOM_ITERM* iterm) {
        const CDB_ATOM_ITERM* other = b.get_input_term_by_type(iterm->get_port_type(), iterm->get_literal_index());
        return CUT_SIGNAL(iterm).is_equal_to(CUT_SIGNAL(other));
    });
}

}  // namespace

CUT_COMPARE_ATOMS::~CUT_COMPARE_ATOMS() = default;

bool CUT_COMPARE_ATOMS::are_atoms_equivalent(const std::vector<const CDB_ATOM_NODE*>& atoms, int check_type,
                                             CUT_MSGR*) const {
    // Comes before the size test, so a list holding a single null gives false while an empty list
    // gives true.
    if (std::find(atoms.begin(), atoms.end(), nullptr) != atoms.end()) return false;
    if (atoms.size() < 2) return true;
    const CDB_ATOM_NODE* first = atoms.front();
    return std::all_of(atoms.begin() + 1, atoms.end(), [first, check_type](const CDB_ATOM_NODE* atom) {
        return atom->get_atom_type() == first->get_atom_type() &&
               atom->get_element_enum() == first->get_element_enum() &&
               same_parameters(atom->parameters(), first->parameters()) &&
               (check_type != FULL_CHECK || (same_inputs(*atom, *first) && same_inputs(*first, *atom)));
    });
}
