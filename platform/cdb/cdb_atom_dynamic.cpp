/*
 * Reads and writes an atom's named parameters in two separate maps, one for enumerated and one for
 * unsigned values, keyed by the text of the name symbol. One name can therefore have a value in
 * both maps, and a read looks in just one.
 */
#include "platform/cdb/cdb_atom_dynamic.h"

#include "platform/cdb/cdb_atom_node.h"

VSYM CDB_ATOM_DYNAMIC::get_enum_parameter_value(VSYM name) const {
    if (m_atom == nullptr || name.is_null()) return VSYM();
    const auto& enums = m_atom->parameters().named_enums;
    auto it = enums.find(name.cname());
    return it == enums.end() ? VSYM() : VSYM::use(it->second.c_str(), VSYM_NAMESPACE_GENERAL);
}

bool CDB_ATOM_DYNAMIC::set_enum_parameter_value(VSYM name, VSYM value) {
    if (m_atom == nullptr || !m_atom->is_modifiable() || name.is_null() || value.is_null()) return false;
    // The index operator adds a parameter the atom does not have yet, so writing an unknown name
    // succeeds.
    m_atom->parameters().named_enums[name.cname()] = value.cname();
    return true;
}

bool CDB_ATOM_DYNAMIC::get_uint_parameter_value(VSYM name, uint64_t* value) const {
    if (m_atom == nullptr || name.is_null()) return false;
    const auto& uints = m_atom->parameters().named_uints;
    auto it = uints.find(name.cname());
    if (it == uints.end()) return false;
    // A null pointer makes the call a plain test for presence; when the parameter is missing, the
    // caller's variable keeps its old value.
    if (value != nullptr) *value = it->second;
    return true;
}

bool CDB_ATOM_DYNAMIC::set_uint_parameter_value(VSYM name, uint64_t value) {
    if (m_atom == nullptr || !m_atom->is_modifiable() || name.is_null()) return false;
    m_atom->parameters().named_uints[name.cname()] = value;
    return true;
}
