/*
 * Gives typed access to an atom's parameters, which are kept in one table per kind of value. Each
 * public getter or setter only picks the table and hands over to a shared read or write template,
 * so the rules on missing atoms and values are kept in one place. The values live in the atoms;
 * the interface object itself holds none.
 */
#include "platform/cga/cga_interface.h"

#include "platform/cdb/cdb_atom_node.h"

namespace {

// The pointer to member selects the table, and the compiler deduces its type from it. The same id
// can hold separate values in several tables, so asking for the wrong kind answers false rather
// than converting.
template <typename TABLE, typename VALUE>
bool read(const CDB_ATOM_NODE* atom, const TABLE CDB_ATOM_PARAMETERS::*table, CGA_PARAM_ID id, VALUE* value) {
    if (atom == nullptr || value == nullptr) return false;
    const TABLE& values = atom->parameters().*table;
    // find() rather than operator[], since a read must not create an entry; on a miss `*value`
    // keeps what the caller had in it.
    auto it = values.find(id);
    if (it == values.end()) return false;
    *value = it->second;
    return true;
}

// Adds the id or replaces its value. The id itself is not checked, so true means only that the
// atom was there and modifiable.
template <typename TABLE, typename VALUE>
bool write(CDB_ATOM_NODE* atom, TABLE CDB_ATOM_PARAMETERS::*table, CGA_PARAM_ID id, const VALUE& value) {
    // Tested before the table is touched, so a refused write leaves the atom as it was.
    if (atom == nullptr || !atom->is_modifiable()) return false;
    (atom->parameters().*table)[id] = value;
    return true;
}

}  // namespace

bool CGA_INTERFACE::get_string_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, std::string* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::strings, id, value);
}
bool CGA_INTERFACE::set_string_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const std::string& value) {
    return write(atom, &CDB_ATOM_PARAMETERS::strings, id, value);
}
bool CGA_INTERFACE::get_enum_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::enums, id, value);
}
bool CGA_INTERFACE::set_enum_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int value) {
    return write(atom, &CDB_ATOM_PARAMETERS::enums, id, value);
}
bool CGA_INTERFACE::get_int_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::ints, id, value);
}
bool CGA_INTERFACE::set_int_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long value) {
    return write(atom, &CDB_ATOM_PARAMETERS::ints, id, value);
}
bool CGA_INTERFACE::get_bool_data(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::bools, id, value);
}
bool CGA_INTERFACE::set_bool_data(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool value) {
    return write(atom, &CDB_ATOM_PARAMETERS::bools, id, value);
}
bool CGA_INTERFACE::get_time_value(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, BIG_TIME* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::times, id, value);
}
bool CGA_INTERFACE::set_time_value(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const BIG_TIME& value) {
    return write(atom, &CDB_ATOM_PARAMETERS::times, id, value);
}
bool CGA_INTERFACE::get_bit_vector(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id, VTL_BIT_VECTOR* value) const {
    return read(atom, &CDB_ATOM_PARAMETERS::bit_vectors, id, value);
}
bool CGA_INTERFACE::set_bit_vector(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const VTL_BIT_VECTOR& value) {
    return write(atom, &CDB_ATOM_PARAMETERS::bit_vectors, id, value);
}

CGA_INTERFACE* cga_current_interface() {
    // Built on the first call and shared by all callers, who must not delete it.
    static CGA_INTERFACE interface;
    return &interface;
}
