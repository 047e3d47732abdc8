/*
 * Makes, lists and clears assignments and opens or closes the project on a given manager. The
 * functions reach the private members through ACF_MANAGER_TESTING, which the manager declares a
 * friend. Additions use the manager's own put, so its rules for replacing and for several values
 * hold here too.
 */
#include "platform/hdb/hdb_assignment_testing.h"

struct ACF_MANAGER_TESTING {
    static void put(ACF_MANAGER& manager, const HDB_INSTANCE_NAME* target, ACF_VARIABLE_TYPE_ENUM variable,
                    HDB_OPTION value, std::string section_id) {
        manager.put(target, variable, std::move(value), std::move(section_id));
    }
    static auto& assignments(ACF_MANAGER& manager) { return manager.m_assignments; }
    static auto& assignments(const ACF_MANAGER& manager) { return manager.m_assignments; }
    static auto& index(ACF_MANAGER& manager) { return manager.m_index; }
    static auto& project_open(ACF_MANAGER& manager) { return manager.m_project_open; }
};

namespace {
using ACCESS = ACF_MANAGER_TESTING;
}

void acf_manager_add_instance_assignment(ACF_MANAGER& manager, const HDB_INSTANCE_NAME* target,
                                         ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value, std::string section_id) {
    // A null target passed on to put would be stored as a global assignment.
    if (target == nullptr) return;
    ACCESS::put(manager, target, variable, std::move(value), std::move(section_id));
}

void acf_manager_add_global_assignment(ACF_MANAGER& manager, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value) {
    ACCESS::put(manager, nullptr, variable, std::move(value), "");
}

const std::vector<HDB_ASSIGNMENT>& acf_manager_assignments(const ACF_MANAGER& manager) {
    return ACCESS::assignments(manager);
}

void acf_manager_clear(ACF_MANAGER& manager) {
    // Vector and index are cleared together, since a leftover index entry would point past the end
    // of the vector. The project state and lock count stay as they are.
    ACCESS::assignments(manager).clear();
    ACCESS::index(manager).clear();
}

void acf_manager_set_project_open(ACF_MANAGER& manager, bool open) { ACCESS::project_open(manager) = open; }
