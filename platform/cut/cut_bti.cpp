/*
 * Keeps the channel-preservation requests in one process-wide state that the setters write and the
 * CUT_ATOM_UTIL queries read. The global answer has an override that wins over the settings file
 * until it is cleared.
 */
#include "platform/cut/cut_bti_testing.h"

#include "platform/cut/cut_atom_util.h"
#include "platform/hdb/hdb_assignment.h"

#include <optional>

namespace {

constexpr auto PRESERVE_UNUSED_XCVR_CHANNEL = static_cast<ACF_VARIABLE_TYPE_ENUM>(827);

struct BTI_REQUESTS {
    bool rx = false;
    bool rx_and_tx = false;
    // Empty means no override, which differs from an override of false.
    std::optional<bool> global;
};

BTI_REQUESTS& requests() {
    static BTI_REQUESTS state;
    return state;
}

}  // namespace

bool CUT_ATOM_UTIL::is_bti_mitigation_enabled(bool rx_only) { return rx_only ? requests().rx : requests().rx_and_tx; }

void cut_set_bti_mitigation(bool rx_only, bool enabled) { (rx_only ? requests().rx : requests().rx_and_tx) = enabled; }

bool CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled() {
    if (requests().global.has_value()) return *requests().global;
    const HDB_OPTION* option = ACF_MANAGER::get().find_global(PRESERVE_UNUSED_XCVR_CHANNEL);
    // A missing option counts as on; only one present with a false value turns preservation off.
    return option == nullptr || option->get_bool_value();
}

void cut_set_global_bti_mitigation(bool enabled) { requests().global = enabled; }

void cut_clear_global_bti_mitigation() { requests().global.reset(); }
