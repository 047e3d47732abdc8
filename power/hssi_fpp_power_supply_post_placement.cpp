// The ZB post-placement hook: from the placed cells to committed rail voltages, and the usage maps
// (strip tiles, strip and tile supply users) that every family's hook fills first.
#include "power/hssi_fpp_power_supply.h"

#include "power/hssi_power_aux_power.h"
#include "power/hssi_power_region_commit.h"
#include "power/hssi_power_supply_users.h"
#include "power/hssi_power_voltage_rules.h"
#include "power/hssi_power_xn_voltages.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cio/cio.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_zc_hssi_pma_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "power/hssi_power_process_state.h"
#include "power/hssi_sort_gids_by_xyz.h"

#include <string>
#include <vector>

bool HSSI_FPP_POWER_SUPPLY::fill_usage_maps(HSSI_POWER_SUPPLY_USERS& users, bool power_down_pm_uc,
                                            bool power_down_pm_aux) {
    HSSI_POWER_AUX_POWER aux_power(*this);
    users.collect_supply_users();
    const bool pm_uc_ok =
        cfg_is_on("zide_db_check_user_instantiated_pm_uc") ? users.check_user_instantiated_pm_uc() : true;
    if (power_down_pm_uc) aux_power.power_down_unused_pm_uc();
    if (power_down_pm_aux) aux_power.set_pma_aux_power_modes();
    users.build_strip_tile_map();
    return pm_uc_ok;
}

bool HSSI_FPP_POWER_SUPPLY::post_process_legal_placement() {
    const bool power_down_pm_uc = HSSI_POWER_PROCESS_STATE::zb_pm_uc_power_down();
    const bool power_down_pm_aux = HSSI_POWER_PROCESS_STATE::zb_pm_aux_power_down();
    if (cfg_is_on("check_all_fpp_cells_are_placed", false) && !all_design_cells_placed()) {
        // The placer calls again once every cell has a place; nothing is committed from a partial one.
        hssi_debug_trace("Power supply: not every cell is placed, voltages left as they are");
        return true;
    }
    // Without a chip database every voltage chosen below is dropped: say so, since nothing else will.
    if (chip_db_entry() == nullptr) hssi_debug_trace("Power supply: no chip database entry, no voltage is recorded");
    // The atoms' power parameters are written once the voltages are final; the utility works from the
    // netlist alone.
    CUT_ZC_HSSI_PMA_UTIL pma_util(nullptr);
    HSSI_POWER_SUPPLY_USERS users(*this);
    HSSI_POWER_REGION_COMMIT commit(*this);
    const bool pm_uc_ok = fill_usage_maps(users, power_down_pm_uc, power_down_pm_aux);
    commit.commit_resource_voltages();
    const bool xn_ok = HSSI_POWER_XN_VOLTAGES(*this).solve_zb_xn_voltages();
    bool result = pm_uc_ok && xn_ok;

    HSSI_REGION_SUPPLY_SET enabled_region_supplies(HSSI_REGION_SUPPLY_BITS, false);
    commit.collect_enabled_region_supplies(&enabled_region_supplies);
    spread_placed_strip_supplies(enabled_region_supplies);
    commit.power_off_idle_region_supplies(enabled_region_supplies);
    commit.spread_region_voltages();
    commit.reset_undeclared_region_supplies();
    commit_after_region_rules(&pma_util);

    const bool cio_ok = CIO::update_chip_voltage(chip_db_entry(), fpp_design(), fpp_device());
    users.forget_tile_users();
    return result && cio_ok;
}

// The steps after the region rules: the strip-wide rule, the atoms' power parameters, the regression
// values, the RREF pins and the report.
void HSSI_FPP_POWER_SUPPLY::commit_after_region_rules(CUT_HSSI_PMA_UTIL* pma_util) {
    HSSI_POWER_STRIP_WIDE_RULE(*this).apply_strip_wide_voltages();
    update_atom_power_parameters(pma_util);
    record_regression_voltages();
    set_rref_pin_voltages();
    report_power_nets();
}
