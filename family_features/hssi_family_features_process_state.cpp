/*
 * Keeps flags, counters and cached configuration switches in one static object that the class's
 * static methods read and change, so that all module instances in the process see the same values.
 * A switch keeps the value of its first read, except that the interface check can still be forced
 * off afterwards. Assigning a fresh object is what starts everything over.
 */
#include "family_features/hssi_family_features_process_state.h"

#include "platform/cfg/cfg.h"

#include <array>
#include <optional>

namespace {

struct STATE {
    bool bti_check_done = false;
    bool bti_check_result = true;
    bool bti_workaround_settled = false;
    bool clkusr_misused = false;
    bool not_enabled_warnings_pending = true;
    bool deprecation_warning_pending = true;
    // One counter per HSSI_INSERTED_ATOM_KIND value, indexed by it. A new kind needs a larger
    // array, or at() throws for it.
    std::array<int, 5> inserted_atoms{};
    // An empty optional means the switch has not been read yet, which a plain bool could not tell
    // apart from a switch that is off.
    std::optional<bool> ksmm_connectivity_check;
    std::optional<bool> y4410c_connection_check;
    std::optional<bool> all_w_tile_pins_gt;
    std::optional<bool> bti_check_debug;
    std::optional<bool> double_rate_tx_pld_clk_check;
    std::optional<bool> bti_mitigation_enabled;
};

STATE s_state;

// The configuration is asked only while the slot is empty; a later change to the setting has no
// effect here.
bool read_once(std::optional<bool>& slot, const char* name, bool by_default) {
    if (!slot) slot = cfg_is_on(name, by_default);
    return *slot;
}

}  // namespace

bool HSSI_FAMILY_FEATURES_PROCESS_STATE::take_bti_check() {
    // The flag is set on taking the check, not on finishing it, so a check abandoned midway is not
    // offered again.
    if (s_state.bti_check_done) return false;
    s_state.bti_check_done = true;
    return true;
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_check_result() { return s_state.bti_check_result; }
void HSSI_FAMILY_FEATURES_PROCESS_STATE::record_bti_check_result(bool result) { s_state.bti_check_result = result; }

bool HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_workaround_settled() { return s_state.bti_workaround_settled; }
void HSSI_FAMILY_FEATURES_PROCESS_STATE::settle_bti_workaround() { s_state.bti_workaround_settled = true; }
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::clkusr_misused() { return s_state.clkusr_misused; }
void HSSI_FAMILY_FEATURES_PROCESS_STATE::set_clkusr_misused(bool misused) { s_state.clkusr_misused = misused; }
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::not_enabled_warnings_pending() { return s_state.not_enabled_warnings_pending; }
void HSSI_FAMILY_FEATURES_PROCESS_STATE::mark_not_enabled_warnings_posted() {
    s_state.not_enabled_warnings_pending = false;
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::deprecation_warning_pending() { return s_state.deprecation_warning_pending; }
void HSSI_FAMILY_FEATURES_PROCESS_STATE::mark_deprecation_warning_posted() {
    s_state.deprecation_warning_pending = false;
}

int HSSI_FAMILY_FEATURES_PROCESS_STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND kind) {
    // Post-increment: the first call for a kind returns 0 and leaves 1 for the next.
    return s_state.inserted_atoms.at(static_cast<size_t>(kind))++;
}

bool HSSI_FAMILY_FEATURES_PROCESS_STATE::ksmm_connectivity_check_enabled() {
    return read_once(s_state.ksmm_connectivity_check, "hssi_enable_connectivity_check_zc", true);
}
// Fills the slot whether or not it was read before, so read_once answers false from here on
// without consulting the configuration.
void HSSI_FAMILY_FEATURES_PROCESS_STATE::turn_off_ksmm_connectivity_check() { s_state.ksmm_connectivity_check = false; }

bool HSSI_FAMILY_FEATURES_PROCESS_STATE::y4410c_connection_check() {
    return read_once(s_state.y4410c_connection_check, "hssi_check_y4410c_connection", false);
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::all_w_tile_pins_gt() {
    return read_once(s_state.all_w_tile_pins_gt, "zide_dc_w_tile_all_gt", false);
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_check_debug() {
    return read_once(s_state.bti_check_debug, "hssi_debug_msg", false);
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::double_rate_tx_pld_clk_check() {
    return read_once(s_state.double_rate_tx_pld_clk_check, "20bit_double_rate_tx_pld_clk", true);
}
bool HSSI_FAMILY_FEATURES_PROCESS_STATE::bti_mitigation_enabled() {
    return read_once(s_state.bti_mitigation_enabled, "hssi_enable_BTI_mitigation", true);
}

// The optionals become empty too, so each switch is read again at its next use.
void HSSI_FAMILY_FEATURES_PROCESS_STATE::reset() { s_state = STATE(); }
