#include "platform/cut/cut_compare_atoms.h"

#include "platform/cdb/cdb_atom_node.h"

#include <algorithm>

namespace {

bool same_parameters(const CDB_ATOM_PARAMETERS& a, const CDB_ATOM_PARAMETERS& b) {
    return a.strings == b.strings && a.enums == b.enums && a.ints == b.ints && a.bools == b.bools && a.times == b.times;
}

}  // namespace

CUT_COMPARE_ATOMS::~CUT_COMPARE_ATOMS() = default;

bool CUT_COMPARE_ATOMS::are_atoms_equivalent(const std::vector<const CDB_ATOM_NODE*>& atoms, int, CUT_MSGR*) const {
    if (std::find(atoms.begin(), atoms.end(), nullptr) != atoms.end()) return false;
    if (atoms.size() < 2) return true;
    const CDB_ATOM_NODE* first = atoms.front();
    return std::all_of(atoms.begin() + 1, atoms.end(), [first](const CDB_ATOM_NODE* atom) {
        return atom->get_atom_type() == first->get_atom_type() &&
               atom->get_element_enum() == first->get_element_enum() &&
               same_parameters(atom->parameters(), first->parameters());
    });
}
