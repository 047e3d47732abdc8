// The ZC, ZD and ZE post-placement hook: from the placed cells to the power nets' voltages, and from
// them to the package pins.
#include "power/hssi_fpp_power_supply_zc.h"

#include "power/hssi_power_region_commit.h"
#include "power/hssi_power_supply_users.h"
#include "power/hssi_power_voltage_rules.h"
#include "power/hssi_power_xn_voltages.h"

#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/gen/gen_profile.h"
#include "power/hssi_power_process_state.h"

bool HSSI_FPP_POWER_SUPPLY_ZC::post_process_legal_placement() {
    const bool power_down_pm_uc = HSSI_POWER_PROCESS_STATE::zc_pm_uc_power_down();
    const bool power_down_pm_aux = HSSI_POWER_PROCESS_STATE::zc_pm_aux_power_down();
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY_ZC::post_process_legal_placement");
    if (cfg_is_on("check_all_fpp_cells_are_placed", false) && !all_design_cells_placed()) {
        hssi_debug_trace("Power supply: not every cell is placed, voltages left as they are");
        return true;
    }
    if (model().power_net_map().empty()) {
        hssi_debug_trace("No Power Region Found for this device, power supply feature disabled");
        return true;
    }
    HSSI_POWER_SUPPLY_USERS users(*this);
    set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP::CLEAR_NET_VOLTAGES);
    const bool pm_uc_ok = fill_usage_maps(users, power_down_pm_uc, power_down_pm_aux);
    HSSI_POWER_REGION_COMMIT(*this).commit_power_net_voltages();

    bool result = pm_uc_ok;
    if (m_six_pack_level_power) {
        hssi_debug_trace("Six pack level power is enabled, enable xn solver");
        // The pins keep the voltages cleared above: nothing is written for a disagreement.
        if (!HSSI_POWER_XN_VOLTAGES(*this).check_zc_xn_voltage_agreement()) return false;
    } else {
        const bool groups_ok = HSSI_POWER_TILE_GROUP_RULE(*this).unify_tile_group_voltages();
        result = pm_uc_ok && groups_ok;
    }
    if (result) result = setup_mykon_voltage();

    set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP::WRITE_PINS);
    set_rref_pin_voltages();
    // The power-net report is for the first placement of the process only.
    if (HSSI_POWER_PROCESS_STATE::take_power_net_report()) report_power_nets();
    users.forget_tile_users();
    return result;
}
