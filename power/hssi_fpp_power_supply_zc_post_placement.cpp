// The ZC, ZD and ZE post-placement hook: from the placed cells to the power nets' voltages, and from
// them to the package pins.
#include "power/hssi_fpp_power_supply_zc.h"

#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/gen/gen_profile.h"

namespace {

// Read once per process, apart from the ZB hook's: a later pass keeps the first answer.
bool zc_pm_uc_power_down_on() {
    static const bool on = cfg_is_on("hssi_fpp_power_supply_pm_uc_power_down", true);
    return on;
}
bool zc_pm_aux_power_down_on() {
    static const bool on = cfg_is_on("hssi_fpp_power_supply_pm_aux_power_down", true);
    return on;
}

// The power-net report is for the first placement of the process only.
bool s_power_nets_reported = false;

}  // namespace

bool HSSI_FPP_POWER_SUPPLY_ZC::post_process_legal_placement() {
    const bool power_down_pm_uc = zc_pm_uc_power_down_on();
    const bool power_down_pm_aux = zc_pm_aux_power_down_on();
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY_ZC::post_process_legal_placement");
    if (cfg_is_on("check_all_fpp_cells_are_placed", false) && !all_design_cells_placed()) {
        hssi_debug_trace("Power supply: not every cell is placed, voltages left as they are");
        return true;
    }
    if (m_power_net_map.empty()) {
        hssi_debug_trace("No Power Region Found for this device, power supply feature disabled");
        return true;
    }
    set_power_net_pin_voltages(true);
    collect_supply_users();
    const bool pm_uc_ok = cfg_is_on("zide_db_check_user_instantiated_pm_uc") ? check_user_instantiated_pm_uc() : true;
    if (power_down_pm_uc) power_down_unused_pm_uc();
    if (power_down_pm_aux) set_pma_aux_power_modes();
    build_strip_tile_map();
    commit_power_net_voltages();

    bool result = pm_uc_ok;
    if (m_six_pack_level_power) {
        hssi_debug_trace("Six pack level power is enabled, enable xn solver");
        // The pins keep the voltages cleared above: nothing is written for a disagreement.
        if (!check_zc_xn_voltage_agreement()) return false;
    } else {
        const bool groups_ok = unify_tile_group_voltages();
        result = pm_uc_ok && groups_ok;
    }
    if (result) result = setup_mykon_voltage();

    set_power_net_pin_voltages(false);
    set_rref_pin_voltages();
    if (!s_power_nets_reported) {
        s_power_nets_reported = true;
        report_power_nets();
    }
    m_tile_supply_atoms.clear();
    return result;
}
