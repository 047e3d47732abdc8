// An atom's parameters by name: enumerated parameters whose values are named too, and unsigned
// ones. Names are interned symbols of the general namespace; a read of a parameter the atom does not
// have answers the null symbol (or false), a write to an atom that may not be modified is refused.
#pragma once

#include "platform/vsym/vsym.h"

#include <cstdint>

class CDB_ATOM_NODE;

class CDB_ATOM_DYNAMIC {
public:
    explicit CDB_ATOM_DYNAMIC(CDB_ATOM_NODE* atom) : m_atom(atom) {}

    CDB_ATOM_NODE* atom() const { return m_atom; }

    VSYM get_enum_parameter_value(VSYM name) const;
    bool set_enum_parameter_value(VSYM name, VSYM value);
    bool get_uint_parameter_value(VSYM name, uint64_t* value) const;
    bool set_uint_parameter_value(VSYM name, uint64_t value);

private:
    CDB_ATOM_NODE* m_atom;
};
