/*
 * Appends a generated option to a name space's private lists; a growing list can invalidate option
 * pointers that get_all_generated_options gave out earlier.
 */
#include "platform/hdb/hdb_namespace_testing.h"

struct HDB_NAMESPACE_TESTING {
    static auto& generated(HDB_NAMESPACE& name_space) { return name_space.m_generated_options; }
};

void hdb_namespace_add_generated_option(HDB_NAMESPACE& name_space, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION option) {
    HDB_NAMESPACE_TESTING::generated(name_space)[variable].push_back(std::move(option));
}
