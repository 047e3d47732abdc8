/*
 * Looks up the name that messages print for an atom, and one user assignment made on it.
 */
#include "checker/hssi_atom_names.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/hdb/hdb_instance_name.h"

#include <strings.h>

std::string hssi_atom_short_hpath(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return "";
    const HDB_INSTANCE_NAME* instance = HDB_INSTANCE_NAME::find_path(atom->get_string_hpath());
    // Without a registered instance name the full path is used, so the message can still identify
    // the atom.
    return instance != nullptr ? instance->get_short_hpath(0) : atom->get_string_hpath();
}

bool hssi_atom_has_option_931(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return false;
    const HDB_OPTION* option = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_931);
    // A value that is not a string counts as no assignment.
    if (option == nullptr || option->get_value_type() != HDB_VALUE_STRING) return false;
    return strcasecmp(option->get_string_value().c_str(), "OFF") != 0;
}
