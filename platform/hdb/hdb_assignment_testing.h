// The settings reader's side of the assignment database (hdb_assignment.h): how the stand-in
// fitter and the tests make assignments, and read every one back. A later assignment of the same
// variable to the same target replaces the earlier one.
#pragma once

#include "platform/hdb/hdb_assignment.h"

#include <string>
#include <vector>

// A null target makes no assignment. The section id is the assignment's second text ("" when the
// settings file gave none).
void acf_manager_add_instance_assignment(ACF_MANAGER& manager, const HDB_INSTANCE_NAME* target,
                                         ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value,
                                         std::string section_id = "");
void acf_manager_add_global_assignment(ACF_MANAGER& manager, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value);
// Every assignment in the order first made.
const std::vector<HDB_ASSIGNMENT>& acf_manager_assignments(const ACF_MANAGER& manager);
void acf_manager_clear(ACF_MANAGER& manager);
// Opens or closes the project (a closed one refuses the read lock).
void acf_manager_set_project_open(ACF_MANAGER& manager, bool open);
