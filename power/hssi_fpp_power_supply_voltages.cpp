// The voltage queries of the power-supply feature: what a supply may still be set to at a tile, and
// which voltage a supply has at a block.
#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"

#include <algorithm>

void HSSI_FPP_POWER_SUPPLY::allowed_voltages_at_tile(std::vector<int>& out_mv, int supply, int tile_gid) const {
    out_mv.clear();
    auto name = model().tile_names().find(tile_gid);
    if (name == model().tile_names().end()) return;
    auto locations = model().tile_region_locations().find(name->second);
    if (locations == model().tile_region_locations().end()) return;
    // The last region location carrying the supply wins; its power net says which location carries
    // the rail (a location without a record carries none).
    const FPP_LOCATION* rail_location = nullptr;
    for (const FPP_LOCATION* location : locations->second) {
        if (supply_resources(location, supply).size() != 1) continue;
        const HSSI_POWER_NET* net = model().find_power_net(location->name());
        rail_location = net != nullptr ? net->m_location : nullptr;
    }
    if (rail_location == nullptr) return;
    const std::vector<FPP_RESOURCE*> resources = supply_resources(rail_location, supply);
    if (resources.empty()) return;
    HSSI_ASSERT(resources.size() == 1);
    for (int voltage : available_voltages_mv(resources.front())) out_mv.push_back(voltage);
    if (out_mv.empty()) out_mv = valid_voltages_mv(supply);
}

int HSSI_FPP_POWER_SUPPLY::voltage_of_resource(int supply, const FPP_RESOURCE* resource) const {
    std::vector<int> candidates = available_voltages_mv(resource);
    if (candidates.empty()) {
        const std::vector<int> valid_voltages_in_mv = valid_voltages_mv(supply);
        HSSI_ASSERT(!(valid_voltages_in_mv.empty()));
        candidates = valid_voltages_in_mv;
    }
    std::sort(candidates.begin(), candidates.end());
    if (supply == HSSI_SUPPLY_VCCEHT && candidates.size() == 2) {
        // The strip rail runs at the higher voltage unless its first fed tile is of the y4440 kind.
        for (const auto& [name, net] : model().power_net_map()) {
            if (net.m_fanout_tiles.empty()) continue;
            if (net.m_fanout_tiles.front().find("y4440") != std::string::npos) continue;
            return DEV_VOLTAGE_INFO::voltage_mv_to_enum(candidates[1]);
        }
    }
    return DEV_VOLTAGE_INFO::voltage_mv_to_enum(candidates.front());
}

int HSSI_FPP_POWER_SUPPLY::get_supply_voltage_at_gid(int supply, int gid) const {
    const int tile = tile_of_gid(gid);
    auto name = model().tile_names().find(tile);
    const int tile_region = region_of_name(name != model().tile_names().end() ? name->second : std::string());
    for (const auto& [key, net] : model().power_net_map()) {
        if (net.m_location == nullptr) continue;
        const std::vector<FPP_RESOURCE*> resources = supply_resources(net.m_location, supply);
        if (resources.empty()) continue;
        HSSI_ASSERT(resources.size() == 1);
        const std::vector<int32_t>& regions = net.m_pin_power_regions;
        if (std::find(regions.begin(), regions.end(), tile_region) != regions.end())
            return voltage_of_resource(supply, resources.front());
    }
    std::vector<int> allowed;
    allowed_voltages_at_tile(allowed, supply, tile);
    return allowed.empty() ? 0 : static_cast<int>(DEV_VOLTAGE_INFO::voltage_mv_to_enum(allowed.front()));
}
