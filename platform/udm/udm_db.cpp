/*
 * Adds IP root instances to the design model, reusing a module when its name is already known.
 */
#include "platform/udm/udm_db.h"

const UDM_MODULE* UDM_DB::module_named(const std::string& name) {
    for (const auto& module : m_modules) {
        if (module->get_name() == name) {
            return module.get();
        }
    }
    m_modules.push_back(std::make_unique<UDM_MODULE>(name));
    return m_modules.back().get();
}

const UDM_UNFOLDED_INSTANCE& UDM_DB::add_ip_root_instance(const std::string& module_name, int bcol, int brow,
                                                          int view_type) {
    m_instances.push_back(std::make_unique<UDM_UNFOLDED_INSTANCE>(module_named(module_name), view_type, bcol, brow));
    // The second list holds borrowed pointers to the owned instances, in the same order, for
    // read-only iteration.
    m_instance_list.push_back(m_instances.back().get());
    return *m_instances.back();
}
