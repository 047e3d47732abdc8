/*
 * Keeps a process-wide table of interface descriptions by instance address, and init copies one
 * entry into the object. Later registrations or clearing therefore reach an existing object only
 * at its next init.
 */
#include "platform/hdb/hdb_if_json.h"

#include "platform/hdb/hdb_if_json_testing.h"

#include <map>

namespace {

std::map<const HDB_INSTANCE_NAME*, std::vector<std::vector<HDB_IF_PORT>>>& descriptions() {
    static std::map<const HDB_INSTANCE_NAME*, std::vector<std::vector<HDB_IF_PORT>>> table;
    return table;
}

}  // namespace

bool HDB_IF_JSON::init() {
    // Emptied before the checks, so a failed init leaves no interfaces from an earlier successful
    // one.
    m_interfaces.clear();
    if (m_instance == nullptr) return false;
    auto it = descriptions().find(m_instance);
    if (it == descriptions().end()) return false;
    m_interfaces = it->second;
    return true;
}

std::vector<HDB_IF_PORT> HDB_IF_JSON::get_ports_at_interface(int index) const {
    if (index < 0 || index >= get_num_interfaces()) return {};
    return m_interfaces[static_cast<size_t>(index)];
}

void hdb_if_json_set_description(const HDB_INSTANCE_NAME* instance, std::vector<std::vector<HDB_IF_PORT>> interfaces) {
    descriptions()[instance] = std::move(interfaces);
}

void hdb_if_json_clear_descriptions() { descriptions().clear(); }
