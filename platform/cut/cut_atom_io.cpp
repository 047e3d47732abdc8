/*
 * Keeps the transceiver role of pin atoms in a process-wide registry keyed by the atom's address;
 * queries only read it.
 */
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_io_testing.h"

#include <map>

namespace {

std::map<const CDB_ATOM_NODE*, CUT_HSSI_PIN_TYPE>& pin_types() {
    static std::map<const CDB_ATOM_NODE*, CUT_HSSI_PIN_TYPE> types;
    return types;
}

}  // namespace

CUT_HSSI_PIN_TYPE CUT_ATOM_IO::is_hssi_pin_no_comp(const CDB_ATOM_NODE* atom) {
    auto it = pin_types().find(atom);
    // Null answers none even if a role was registered under it.
    return atom != nullptr && it != pin_types().end() ? it->second : CUT_HSSI_PIN_NONE;
}

// The builder (cut_atom_io_testing.h) stays beside the registry.
void cut_atom_io_set_hssi_pin_type(const CDB_ATOM_NODE* atom, CUT_HSSI_PIN_TYPE pin_type) {
    // Erasing is enough, because the query answers none for an atom that is absent.
    if (pin_type == CUT_HSSI_PIN_NONE) {
        pin_types().erase(atom);
    } else {
        pin_types()[atom] = pin_type;
    }
}

void cut_atom_io_clear_hssi_pin_types() { pin_types().clear(); }
