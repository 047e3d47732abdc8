/*
 * Builds the design model through a befriended struct that exposes its private lists. Each added
 * instance first gets its module by name, then joins both the owning list and the list that
 * iteration returns.
 */
#include "platform/udm/udm_db_testing.h"

struct UDM_DB_TESTING {
    static auto& modules(UDM_DB& db) { return db.m_modules; }
    static auto& instances(UDM_DB& db) { return db.m_instances; }
    static auto& instance_list(UDM_DB& db) { return db.m_instance_list; }
};

namespace {

using ACCESS = UDM_DB_TESTING;

const UDM_MODULE* module_named(UDM_DB& db, const std::string& name) {
    auto& modules = ACCESS::modules(db);
    // Instances with the same module name share one UDM_MODULE: adding two under one name creates
    // a single module.
    for (const auto& module : modules) {
        if (module->get_name() == name) {
            return module.get();
        }
    }
    modules.push_back(std::make_unique<UDM_MODULE>(name));
    return modules.back().get();
}

}  // namespace

const UDM_UNFOLDED_INSTANCE& udm_db_add_ip_root_instance(UDM_DB& db, const std::string& module_name, int bcol, int brow,
                                                         int view_type) {
    auto& instances = ACCESS::instances(db);
    instances.push_back(std::make_unique<UDM_UNFOLDED_INSTANCE>(module_named(db, module_name), view_type, bcol, brow));
    // Without this entry the instance would be owned but never iterated.
    ACCESS::instance_list(db).push_back(instances.back().get());
    return *instances.back();
}
