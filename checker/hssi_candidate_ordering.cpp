// The order in which the placer tries a cell's candidate locations: closest to the location the trial
// floorplan chose for the cell first, so that the real placement follows the floorplan where it can;
// and the strip column a fixed group's cells are confined to.
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_globals.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_region_constraint.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

int32_t HSSI_ERROR_MESSAGE_CHECKER::location_cost(const FPP_LOCATION* location) const {
    int32_t cost = m_sort_ref_x != -1 && std::abs(location->x() - m_sort_ref_x) > 2 ? 1000 : 0;
    cost += std::abs(location->y() - m_sort_ref_y);
    if (m_sort_ref_location == nullptr) return cost;
    if (location == m_sort_ref_location) cost -= 500;
    const std::vector<FPP_LOCATION*> io_clusters = location->get_descendants(m_types.IO_CLUSTER);
    if (!io_clusters.empty() && m_sort_ref_bank != nullptr &&
        io_clusters.front()->parent(FPP_SYMBOL::use("IO_BANK")) == m_sort_ref_bank)
        cost -= 50;
    return cost;
}

void HSSI_ERROR_MESSAGE_CHECKER::sort_locations(std::vector<FPP_LOCATION*>& locations) {
    if (!trial_floorplan_on() || m_sort_element == nullptr) return;
    const HSSI_XCVR_GROUP* group = m_sort_group;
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
    if (hssi_cell_type_contains(m_sort_element, "LC_PLL") && m_fast_lc_plls.count(m_sort_element->name()) != 0)
        m_sort_ref_y = 1000;
    if (m_sort_ref_y == -1) return;
    // Each cost once per sort: the placer asks for every element it places.
    std::vector<std::pair<int32_t, FPP_LOCATION*>> costed;
    costed.reserve(locations.size());
    for (FPP_LOCATION* location : locations) costed.emplace_back(location_cost(location), location);
    std::stable_sort(costed.begin(), costed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < costed.size(); ++i) locations[i] = costed[i].second;
}

void HSSI_ERROR_MESSAGE_CHECKER::set_strip_region_constraint(HSSI_XCVR_GROUP* group, int32_t x) {
    if (group == nullptr) return;
    const FPP_REGION_CONSTRAINT column(FPP_BBOX(x, 0, x + 10, 10000), "");
    auto confine = [&column](FPP_CELL* cell) {
        FPP_CELL* top = cell != nullptr ? cell->top_ancestor() : nullptr;
        // A cell already confined (a user region among them) keeps its region.
        if (top != nullptr && top->region_constraint().contains(FPP_BBOX::huge_box()))
            top->set_region_constraint(column);
    };
    for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) confine(member->cell());
    for (FPP_CELL* master : group->master_cgbs()) confine(master);
}
