/*
 * Maps cluster type numbers to debug names through one shared table, which the setter can extend
 * or overwrite.
 */
#include "platform/hinf/hinf_port_info.h"
#include "platform/hinf/hinf_port_info_testing.h"

#include <map>

namespace {

// Built on first call, so static initialisers elsewhere can use it too.
std::map<int32_t, std::string>& cluster_type_names() {
    static std::map<int32_t, std::string> names = {
        {7, "HSSI_RX_CHANNEL_CLUSTER"},
        {8, "HSSI_TX_CHANNEL_CLUSTER"},
        {11, "HSSI_DUPLEX_CHANNEL_CLUSTER"},
    };
    return names;
}

}  // namespace

std::string hinf_get_debug_string(HINF_CLUSTER_TYPE_ENUM cluster_type) {
    // Uses find because operator[] would insert an empty name for an unlisted type.
    auto it = cluster_type_names().find(cluster_type);
    if (it != cluster_type_names().end()) return it->second;
    return "HINF_CLUSTER_TYPE_" + std::to_string(static_cast<int32_t>(cluster_type));
}

// The naming (hinf_port_info_testing.h) stays beside the names.
void hinf_set_debug_string(HINF_CLUSTER_TYPE_ENUM cluster_type, const std::string& name) {
    cluster_type_names()[cluster_type] = name;
}
