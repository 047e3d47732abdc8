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
    // The run state keeps the channels' nearest TX clusters of their region constraints from run to run,
    // so a region-constrained channel that a later run finds again may be filed in its bank twice.
    m_run.reset(m_strips, m_groups);
    m_report.delete_held_back_messages();
}

void HSSI_ERROR_MESSAGE_CHECKER::run_error_message_check(bool queue_mode) {
    if (cfg_is_on("fza_module_hssi_disable_error_message")) return;
    if (m_strips.empty()) return;
    if (queue_mode)
        m_run.modes().constraints_phase = true;
    else
        m_run.modes().constraints_phase = false;
    check_location_constraints();
    check_device_capacity();
    floorplan(queue_mode);
    m_run.modes().constraints_phase = false;
}

void HSSI_ERROR_MESSAGE_CHECKER::prepare_sort_locations(FPP_DESIGN_ELEMENT* element) {
    m_sort_ref_x = -1;
    m_sort_ref_y = -1;
    m_sort_element = element;
    m_sort_group = nullptr;
    m_sort_ref_location = nullptr;
    m_sort_ref_bank = nullptr;
    if (element == nullptr) return;

    auto planned = m_run.floorplan_locations().find(element->name());
    if (planned != m_run.floorplan_locations().end() && planned->second != nullptr) {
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
    m_sort_group = record->second->group();
    if (m_sort_group != nullptr || record->second->paired_cell() == nullptr) return;
    auto paired = m_cell_channels.find(record->second->paired_cell());
    if (paired != m_cell_channels.end() && paired->second != nullptr) m_sort_group = paired->second->group();
}
