/*
 * Presents the settings as two fixed sections, a root and its global section, told apart by
 * m_global. Only the root finds a sub-section, and only the global section finds assignments, read
 * from ACF_MANAGER at each call.
 */
#include "platform/hdb/hdb_section.h"

const HDB_SECTION* HDB_SECTION::settings_root() {
    static const HDB_SECTION root(false);
    return &root;
}

const HDB_SECTION* HDB_SECTION::find_section(int kind, const std::string& name) const {
    static const HDB_SECTION global(true);
    if (m_global || kind != GLOBAL_SECTION_KIND || !name.empty()) return nullptr;
    return &global;
}

const HDB_ASSIGNMENT* HDB_SECTION::find_assignment(ACF_VARIABLE_TYPE_ENUM variable) const {
    if (!m_global) return nullptr;
    for (const HDB_ASSIGNMENT& assignment : ACF_MANAGER::get().m_assignments) {
        if (assignment.is_global() && assignment.get_variable() == variable) return &assignment;
    }
    return nullptr;
}
