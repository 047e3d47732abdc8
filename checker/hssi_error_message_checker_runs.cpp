// The check runs of the checker model: what every run resets, the order of its steps, and the entries of
// the candidate ordering.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_globals.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

void HSSI_ERROR_MESSAGE_CHECKER::reset_check_state() {
    // m_index_locations is kept from run to run, so a region-constrained channel that a later run finds
    // again may be filed in its bank twice.
    m_constrained_locations.clear();
    m_pll_location_records.clear();
    m_location_cells.clear();
    m_pll_location_merge_ids.clear();
    m_atom_strips.clear();
    m_groups_by_key.clear();
    m_report.delete_held_back_messages();
    for (HSSI_CHANNEL_SET* strip : m_strips) {
        if (strip == nullptr) continue;
        strip->m_faces.clear();
        strip->m_positions.clear();
        strip->m_positioned_groups.clear();
    }
    for (HSSI_XCVR_GROUP* group : m_groups) group->m_flags.run_mark = false;
}

void HSSI_ERROR_MESSAGE_CHECKER::run_error_message_check(bool queue_mode) {
    if (cfg_is_on("fza_module_hssi_disable_error_message")) return;
    if (m_strips.empty()) return;
    if (queue_mode)
        m_flags2.constraints_phase = true;
    else
        m_flags2.constraints_phase = false;
    check_location_constraints();
    check_device_capacity();
    floorplan(queue_mode);
    m_flags2.constraints_phase = false;
}

void HSSI_ERROR_MESSAGE_CHECKER::prepare_sort_locations(FPP_DESIGN_ELEMENT* element) {
    m_sort_ref_x = -1;
    m_sort_ref_y = -1;
    m_sort_element = element;
    m_sort_group = nullptr;
    m_sort_ref_location = nullptr;
    m_sort_ref_bank = nullptr;
    if (element == nullptr) return;

    auto planned = m_floorplan_locations.find(element->name());
    if (planned != m_floorplan_locations.end() && planned->second != nullptr) {
        m_sort_ref_location = planned->second;
        m_sort_ref_x = m_sort_ref_location->x();
        m_sort_ref_y = m_sort_ref_location->y();
        if (hssi_error_message_family_mode == 2) m_sort_ref_y -= 10;
        const std::vector<FPP_LOCATION*> io_clusters = m_sort_ref_location->get_descendants(m_types.IO_CLUSTER);
        if (!io_clusters.empty()) m_sort_ref_bank = io_clusters.front()->parent(FPP_SYMBOL::use("IO_BANK"));
    }

    // Only cells have channel records.
    FPP_CELL* cell = dynamic_cast<FPP_CELL*>(element);
    auto record = cell != nullptr ? m_cell_channels.find(cell) : m_cell_channels.end();
    if (record == m_cell_channels.end() || record->second == nullptr) return;
    m_sort_channel = record->second;
    m_sort_group = record->second->m_group;
    if (m_sort_group != nullptr || record->second->m_paired_cell == nullptr) return;
    auto paired = m_cell_channels.find(record->second->m_paired_cell);
    if (paired != m_cell_channels.end() && paired->second != nullptr) m_sort_group = paired->second->m_group;
}
