// The fitter utility library's reads of the user's assignments on an atom: the atom's instance is
// found by its full hierarchical name in the assignment database's instance tree.
//
//   const HDB_OPTION* io_std = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, var968);
//   if (io_std != nullptr && io_std->get_value_type() == HDB_VALUE_STRING) ... io_std->get_string_value()
#pragma once

#include "platform/hdb/hdb_assignment.h"

class CDB_ATOM_NODE;

class CUT_ACF_ASSIGNMENT_UTIL {
public:
    // The instance of an atom (by get_string_hpath); null when the atom is null or has none.
    static const HDB_INSTANCE_NAME* get_instance_of_atom(const CDB_ATOM_NODE* atom);
    // The atom's assignment of the variable; null when none. A location assignment is the variable
    // LOCATION (211).
    static const HDB_OPTION* get_option_from_acf(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable);
    // The same by the variable's settings-file name; null for an unknown name.
    static const HDB_OPTION* get_option_from_acf(const CDB_ATOM_NODE* atom, const std::string& variable_name);
    // A global assignment of the variable; null when none.
    static const HDB_OPTION* get_global_option(ACF_VARIABLE_TYPE_ENUM variable);
};
