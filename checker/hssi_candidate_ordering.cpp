#include "checker/hssi_candidate_ordering.h"

#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

void HSSI_CANDIDATE_ORDERING::prepare(FPP_DESIGN_ELEMENT* element) {
    m_ref_x = -1;
    m_ref_y = -1;
    m_element = element;
    m_group = nullptr;
    m_ref_location = nullptr;
    m_ref_bank = nullptr;
    if (element == nullptr) return;

    const auto& planned_locations = m_model.run().floorplan_locations();
    auto planned = planned_locations.find(element->name());
    if (planned != planned_locations.end() && planned->second != nullptr) {
        m_ref_location = planned->second;
        m_ref_x = m_ref_location->x();
        m_ref_y = m_ref_location->y();
        if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_SIX_STRIPS) m_ref_y -= 10;
        const std::vector<FPP_LOCATION*> io_clusters = m_ref_location->get_descendants(m_model.types().IO_CLUSTER);
        if (!io_clusters.empty()) m_ref_bank = io_clusters.front()->parent(FPP_SYMBOL::use("IO_BANK"));
    }

    // Only cells have channel records.
    const auto& cell_channels = m_model.cell_channels();
    FPP_CELL* cell = dynamic_cast<FPP_CELL*>(element);
    auto record = cell != nullptr ? cell_channels.find(cell) : cell_channels.end();
    if (record == cell_channels.end() || record->second == nullptr) return;
    m_channel = record->second;
    m_group = record->second->group();
    if (m_group != nullptr || record->second->paired_cell() == nullptr) return;
    auto paired = cell_channels.find(record->second->paired_cell());
    if (paired != cell_channels.end() && paired->second != nullptr) m_group = paired->second->group();
}

int32_t HSSI_CANDIDATE_ORDERING::location_cost(const FPP_LOCATION* location) const {
    int32_t cost = m_ref_x != -1 && std::abs(location->x() - m_ref_x) > 2 ? 1000 : 0;
    cost += std::abs(location->y() - m_ref_y);
    if (m_ref_location == nullptr) return cost;
    if (location == m_ref_location) cost -= 500;
    const std::vector<FPP_LOCATION*> io_clusters = location->get_descendants(m_model.types().IO_CLUSTER);
    if (!io_clusters.empty() && m_ref_bank != nullptr &&
        io_clusters.front()->parent(FPP_SYMBOL::use("IO_BANK")) == m_ref_bank)
        cost -= 50;
    return cost;
}

void HSSI_CANDIDATE_ORDERING::sort(std::vector<FPP_LOCATION*>& locations) {
    if (!m_model.trial_floorplan_on() || m_element == nullptr) return;
    const HSSI_XCVR_GROUP* group = m_group;
    if (group != nullptr && group->fpll_count() != 0 && group->master_cgbs().empty() &&
        group->xcvr_channels().size() <= 3) {
        // A small group with fractional PLLs: only the first candidate moves, to the top or the bottom row.
        if (locations.size() < 3) return;
        size_t highest = 0;
        size_t lowest = 0;
        for (size_t i = 1; i < locations.size(); ++i) {
            if (locations[i]->y() > locations[highest]->y()) highest = i;
            if (locations[i]->y() < locations[lowest]->y()) lowest = i;
        }
        const std::string& name = locations[lowest]->name();
        if (name.find("_CLUSTER_") == std::string::npos) return;
        const int32_t number = hssi_number_after(name, "_CLUSTER_").value_or(0);
        std::swap(locations.front(), locations[number != 0 ? highest : lowest]);
        return;
    }
    // A fast LC PLL goes to the highest rows, and stays there for later sorts of the same element.
    if (hssi_cell_type_contains(m_element, "LC_PLL") && m_model.fast_lc_plls().count(m_element->name()) != 0)
        m_ref_y = 1000;
    if (m_ref_y == -1) return;
    // Each cost once per sort: the placer asks for every element it places.
    std::vector<std::pair<int32_t, FPP_LOCATION*>> costed;
    costed.reserve(locations.size());
    for (FPP_LOCATION* location : locations) costed.emplace_back(location_cost(location), location);
    std::stable_sort(costed.begin(), costed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < costed.size(); ++i) locations[i] = costed[i].second;
}
