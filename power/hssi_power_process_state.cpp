/*
 * Backs the static accessors with a single file-local record. Two small helpers carry the rules:
 * one fills a switch's slot from the configuration when it is first asked for, the other hands out
 * a one-time turn. The current feature is a plain pointer that is published and cleared but not
 * owned.
 */
#include "power/hssi_power_process_state.h"

#include "platform/cfg/cfg.h"

#include <optional>

namespace {

struct STATE {
    HSSI_FPP_POWER_SUPPLY* current_power_supply = nullptr;
    bool power_net_reported = false;
    bool tile_group_dumped = false;
    bool regression_voltages_recorded = false;
    std::optional<bool> zb_pm_uc_power_down;
    std::optional<bool> zb_pm_aux_power_down;
    std::optional<bool> zc_pm_uc_power_down;
    std::optional<bool> zc_pm_aux_power_down;
    std::optional<bool> update_atom_parameters;
    std::optional<bool> strip_wide_voltage;
};

STATE s_state;

// An empty slot is different from a stored false, so a switch that is off is also read just once.
// Configuration changes after that have no effect.
bool read_once(std::optional<bool>& slot, const char* name) {
    if (!slot) slot = cfg_is_on(name, true);
    return *slot;
}

// The mark is set before the caller does its work, so a caller that gives up halfway gets no
// second turn.
bool take_once(bool& done) {
    if (done) return false;
    done = true;
    return true;
}

}  // namespace

HSSI_FPP_POWER_SUPPLY* HSSI_POWER_PROCESS_STATE::current_power_supply() { return s_state.current_power_supply; }
void HSSI_POWER_PROCESS_STATE::publish_power_supply(HSSI_FPP_POWER_SUPPLY* power) {
    s_state.current_power_supply = power;
}
void HSSI_POWER_PROCESS_STATE::clear_power_supply() { s_state.current_power_supply = nullptr; }

bool HSSI_POWER_PROCESS_STATE::take_power_net_report() { return take_once(s_state.power_net_reported); }
bool HSSI_POWER_PROCESS_STATE::take_tile_group_dumps() { return take_once(s_state.tile_group_dumped); }
// Asking and marking are separate here, so asking does not use up the turn.
bool HSSI_POWER_PROCESS_STATE::regression_voltages_recorded() { return s_state.regression_voltages_recorded; }
void HSSI_POWER_PROCESS_STATE::mark_regression_voltages_recorded() { s_state.regression_voltages_recorded = true; }

bool HSSI_POWER_PROCESS_STATE::zb_pm_uc_power_down() {
    return read_once(s_state.zb_pm_uc_power_down, "hssi_fpp_power_supply_pm_uc_power_down");
}
bool HSSI_POWER_PROCESS_STATE::zb_pm_aux_power_down() {
    return read_once(s_state.zb_pm_aux_power_down, "hssi_fpp_power_supply_pm_aux_power_down");
}
bool HSSI_POWER_PROCESS_STATE::zc_pm_uc_power_down() {
    // Same switch name as for ZB but a separate slot, so each family keeps the value found at its
    // own first use.
    return read_once(s_state.zc_pm_uc_power_down, "hssi_fpp_power_supply_pm_uc_power_down");
}
bool HSSI_POWER_PROCESS_STATE::zc_pm_aux_power_down() {
    return read_once(s_state.zc_pm_aux_power_down, "hssi_fpp_power_supply_pm_aux_power_down");
}
bool HSSI_POWER_PROCESS_STATE::update_atom_parameters() {
    return read_once(s_state.update_atom_parameters, "hssi_fpp_power_supply_update_atom_parameters");
}
bool HSSI_POWER_PROCESS_STATE::strip_wide_voltage() {
    return read_once(s_state.strip_wide_voltage, "hssi_power_enable_strip_wide_voltage");
}

// Emptying the slots makes each switch be read again at its next use. The published feature is
// forgotten, not destroyed.
void HSSI_POWER_PROCESS_STATE::reset() { s_state = STATE(); }
