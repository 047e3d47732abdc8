/*
 * Tells the kinds of clock-source atoms by comparing the basic type an atom reports with one
 * constant for each kind, through a shared helper.
 */
#include "platform/cdb/cdb_atom_clock_kinds.h"

#include "platform/cdb/cdb_atom_node.h"

namespace {

// The null test must come first, as && then skips the call on the atom; the public predicates rely
// on this for their answer to null.
bool has_basic_type(const CDB_ATOM_NODE* atom, uint16_t basic_type) {
    return atom != nullptr && static_cast<uint16_t>(atom->get_basic_atom_type()) == basic_type;
}

}  // namespace

bool cdb_atom_is_hssi_fpll(const CDB_ATOM_NODE* atom) { return has_basic_type(atom, CDB_BASIC_TYPE_HSSI_FPLL); }
bool cdb_atom_is_hssi_cmu_fpll(const CDB_ATOM_NODE* atom) { return has_basic_type(atom, CDB_BASIC_TYPE_HSSI_CMU_FPLL); }
bool cdb_atom_is_hssi_core_fpll(const CDB_ATOM_NODE* atom) {
    return has_basic_type(atom, CDB_BASIC_TYPE_HSSI_CORE_FPLL);
}
bool cdb_atom_is_hssi_clock_passthrough(const CDB_ATOM_NODE* atom) {
    return has_basic_type(atom, CDB_BASIC_TYPE_HSSI_CLOCK_PASSTHROUGH);
}
