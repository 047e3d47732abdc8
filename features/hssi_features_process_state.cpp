/*
 * Keeps one file-local STATE object behind static accessors, so that all feature instances work on
 * the same values. The bonding switches and symbols are written by explicit calls and handed out
 * by reference, so a reference taken earlier shows later rewrites. The other switches are filled
 * by read_once at their first query and then stay fixed. The two counters only count up until
 * reset replaces the whole object.
 */
#include "features/hssi_features_process_state.h"

#include "platform/cfg/cfg.h"

#include <optional>

namespace {

struct STATE {
    HSSI_FEATURES_PROCESS_STATE::BONDING_SWITCHES bonding_switches;
    HSSI_FEATURES_PROCESS_STATE::BONDING_SYMBOLS bonding_symbols;
    int32_t bonding_groups_made = 0;
    int32_t bond_ids_given = 0;
    bool iport_rotation_latch = false;
    bool symbol_based_iport_rotation_latch = false;
    // An empty optional means that the switch has not been read yet, which a plain bool could not
    // tell from a switch read as off.
    std::optional<bool> cxl_location_dump;
    std::optional<bool> merge_pma_aux_enabled;
    std::optional<bool> oport_rotation_disabled;
    std::optional<bool> oport_rotation_forced;
    std::optional<bool> output_clock_port_restriction_disabled;
};

STATE s_state;

// Only the first call for a slot reads the configuration; a later change of the setting goes
// unseen, even when the first answer was false.
bool read_once(std::optional<bool>& slot, const char* name, bool by_default) {
    if (!slot) slot = cfg_is_on(name, by_default);
    return *slot;
}

}  // namespace

void HSSI_FEATURES_PROCESS_STATE::read_bonding_switches() {
    BONDING_SWITCHES& switches = s_state.bonding_switches;
    switches.enable = cfg_is_on("hssi_advanced_bonding", true);
    switches.detail_debug = cfg_is_on("hssi_advanced_bonding_detail_debug", false);
    // Detail debugging implies plain debugging, so detail_debug has to be set first.
    switches.debug = switches.detail_debug || cfg_is_on("hssi_advanced_bonding_debug", false);
}
const HSSI_FEATURES_PROCESS_STATE::BONDING_SWITCHES& HSSI_FEATURES_PROCESS_STATE::bonding_switches() {
    return s_state.bonding_switches;
}
void HSSI_FEATURES_PROCESS_STATE::set_bonding_symbols(const BONDING_SYMBOLS& symbols) {
    s_state.bonding_symbols = symbols;
}
const HSSI_FEATURES_PROCESS_STATE::BONDING_SYMBOLS& HSSI_FEATURES_PROCESS_STATE::bonding_symbols() {
    return s_state.bonding_symbols;
}
// Increments before returning and so gives 1, 2, 3, while next_bond_id below returns first and
// gives 0, 1, 2.
int32_t HSSI_FEATURES_PROCESS_STATE::next_bonding_group_number() { return ++s_state.bonding_groups_made; }
int32_t HSSI_FEATURES_PROCESS_STATE::next_bond_id() { return s_state.bond_ids_given++; }

bool& HSSI_FEATURES_PROCESS_STATE::iport_rotation_latch() { return s_state.iport_rotation_latch; }
bool& HSSI_FEATURES_PROCESS_STATE::symbol_based_iport_rotation_latch() {
    return s_state.symbol_based_iport_rotation_latch;
}

bool HSSI_FEATURES_PROCESS_STATE::cxl_location_dump() {
    return read_once(s_state.cxl_location_dump, "cxl_location_dump", false);
}
bool HSSI_FEATURES_PROCESS_STATE::merge_pma_aux_enabled() {
    return read_once(s_state.merge_pma_aux_enabled, "zide_db_fpp_module_enable_a2c", true);
}
bool HSSI_FEATURES_PROCESS_STATE::oport_rotation_disabled() {
    return read_once(s_state.oport_rotation_disabled, "hssi_disable_oport_rotation", false);
}
bool HSSI_FEATURES_PROCESS_STATE::oport_rotation_forced() {
    return read_once(s_state.oport_rotation_forced, "hssi_force_oport_rotation", false);
}
bool HSSI_FEATURES_PROCESS_STATE::output_clock_port_restriction_disabled() {
    return read_once(s_state.output_clock_port_restriction_disabled, "hssi_disable_oport_rotation", false);
}

// This also empties the optionals, so each switch is read again at its next use.
void HSSI_FEATURES_PROCESS_STATE::reset() { s_state = STATE(); }
