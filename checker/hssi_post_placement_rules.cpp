/*
 * Judges a placed design strip by strip and offers two queries, the data rate at a channel and the
 * groups on a strip. The rule objects share one checker and report and live for one call. A result
 * flag is carried from strip to strip and gates the later chains, so the order of strips and
 * chains matters. The pass is counted once, after the last strip, whatever the result.
 */
#include "checker/hssi_post_placement_rules.h"

#include "checker/hssi_atom_datarate.h"
#include "checker/hssi_atx_spacing_rules.h"
#include "checker/hssi_bank_mix_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_hip_strip_rules.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

bool HSSI_POST_PLACEMENT_RULES::check_strips_after_placement() {
    HSSI_HIP_STRIP_RULES hip(m_checker, m_report);
    HSSI_ATX_SPACING_RULES atx(m_checker, m_report);
    HSSI_BANK_MIX_RULES bank(m_checker, m_report);
    // A false answer of the first chain keeps the later chains off until a strip that runs the first
    // chain again; only first-pass rules answer false, so later passes always pass.
    bool result = true;
    for (int32_t i = 0, n = static_cast<int32_t>(m_checker.strips().size()); i < n; ++i) {
        const HSSI_CHANNEL_SET* set = m_checker.strip(i);
        if (set == nullptr) continue;
        const HSSI_STRIP_TYPE type = set->type();
        // Each chain stops at its first false rule, so the order of the rules decides which still
        // run on a failing strip. In the two-strip family mode the other strip types run this
        // chain as well.
        if (type == HSSI_STRIP_TYPE::MK ||
            HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_TWO_STRIPS)
            result = atx.check_hip_atx_pll_spacing(i) && atx.check_atx_pll_spacing(i) &&
                     hip.check_pipe_master_location(i) && atx.check_otn_sdi_pll_refclk_same_bank(i) &&
                     atx.check_pll_refclk_same_bank(i) && atx.check_pipe_atx_pll_spacing(i) &&
                     hip.check_pcs_bonding_across_hip(i);
        if ((type == HSSI_STRIP_TYPE::MK || type == HSSI_STRIP_TYPE::MK2) && result)
            result = bank.check_bank_gt_channel_limit(i);
        // An MK strip gets here after the first chain and the bank limit both held, since each
        // overwrites the flag tested here.
        if (type == HSSI_STRIP_TYPE::MK && result)
            result = hip.check_hip_bank_datarate_limit(i) && hip.check_pcs_master_behind_hip(i);
        if (type == HSSI_STRIP_TYPE::MK2 && result)
            result = atx.check_atx_pll_spacing(i) && bank.check_dynamic_reconfig_pll_fanout(i) &&
                     bank.check_otn_sdi_tile_sharing(i) && bank.check_mcgb_next_to_gt_atx_pll(i);
    }
    m_run.count_post_check_pass();
    return result;
}

uint64_t HSSI_POST_PLACEMENT_RULES::get_channel_tx_datarate(const HSSI_ERROR_MESSAGE_CHECKER& model,
                                                            FPP_LOCATION* location) {
    // A cell at the TX leaf settles the answer: if its type contains RX the rate is 0, and the
    // partner channel is not tried.
    if (const FPP_CELL* tx = hssi_first_cell_at_leaf(location, "TX_BUF"))
        return hssi_cell_type_contains(tx, "RX") ? 0 : hssi_get_tx_buffer_datarate(hssi_atom_of_cell(tx));
    if (const FPP_CELL* rx = hssi_first_cell_at_leaf(model.get_partner_channel_location(location), "RX_BUF"))
        return hssi_get_rx_buffer_datarate(hssi_atom_of_cell(rx));
    return 0;
}

std::vector<HSSI_XCVR_GROUP*>
HSSI_POST_PLACEMENT_RULES::collect_groups_on_strip(const HSSI_ERROR_MESSAGE_CHECKER& model, int32_t strip_index) {
    std::vector<HSSI_XCVR_GROUP*> groups;
    for (HSSI_XCVR_GROUP* group : model.groups()) {
        if (group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        // The first member's placement decides for the whole group; a group whose first cell is
        // missing or unplaced belongs to no strip.
        const FPP_LOCATION* location =
            first != nullptr && first->cell() != nullptr ? first->cell()->location() : nullptr;
        if (location != nullptr && model.get_strip_index(location) == strip_index) groups.push_back(group);
    }
    return groups;
}
