/*
 * Finds the user's assignments by translating what the caller has into database keys: a variable
 * name into its number, and an atom's hierarchical path into an instance. Global reads need no
 * instance.
 */
#include "platform/cut/cut_acf_assignment_util.h"

#include "platform/cdb/cdb_atom_node.h"

const HDB_INSTANCE_NAME* CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return nullptr;
    return HDB_INSTANCE_NAME::find_path(atom->get_string_hpath());
}

const HDB_OPTION* CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(const CDB_ATOM_NODE* atom,
                                                               ACF_VARIABLE_TYPE_ENUM variable) {
    // An atom without an instance is not stopped here: find_instance receives the null.
    return ACF_MANAGER::get().find_instance(get_instance_of_atom(atom), variable);
}

const HDB_OPTION* CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(const CDB_ATOM_NODE* atom,
                                                               const std::string& variable_name) {
    const ACF_VARIABLE_INFO* info = acf_find_variable(variable_name);
    // An unknown name ends here, before any instance is looked up.
    return info == nullptr ? nullptr : get_option_from_acf(atom, info->variable);
}

const HDB_OPTION* CUT_ACF_ASSIGNMENT_UTIL::get_global_option(ACF_VARIABLE_TYPE_ENUM variable) {
    return ACF_MANAGER::get().find_global(variable);
}
