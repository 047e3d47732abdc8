// Which power regions feed a block or a tile, and the spreading of enabled supplies across the
// regions of a strip after placement.
#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"

#include <set>

namespace {

// The gid itself or its nearest enclosing block of the element type; -1 when none.
int ancestor_of_type(const HSSI_DEVICE_INFO& info, int gid, DEV_ELEMENT_ENUM element) {
    const DYGR_PLACE_INFO* place_info = info.get_place_info();
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = info.get_block_hierarchy_info();
    auto block = static_cast<DEV_GLOBAL_ID>(gid);
    // The block itself is tested before its parents, so a gid that already has the wanted element
    // type comes back unchanged. The illegal id must be tested first, since it ends the climb past
    // the top block and must not reach the element lookup.
    while (block != DEV_ILLEGAL_GLOBAL_ID && place_info->get_block_element(block) != element)
        block = hierarchy->get_parent(block);
    return static_cast<int>(block);
}

}  // namespace

// Fills out with {supply, region} pairs for the tile that holds the block. A null out or gid -1
// returns before the clear, so a reused vector then keeps its old pairs, while a tile without
// locations leaves it empty. Pairs are not made unique, so two locations of one tile can give the
// same pair twice.
void HSSI_FPP_POWER_SUPPLY::block_supply_regions(std::vector<std::vector<int>>* out, int block_gid) const {
    if (out == nullptr || block_gid == -1) return;
    out->clear();
    const auto tile_gid = static_cast<DEV_GLOBAL_ID>(tile_of_gid(block_gid));
    HSSI_ASSERT(tile_gid != DEV_ILLEGAL_GLOBAL_ID);
    auto locations = model().tile_region_locations().find(model().tile_names().at(static_cast<int>(tile_gid)));
    if (locations == model().tile_region_locations().end()) return;
    for (const FPP_LOCATION* location : locations->second) {
        for (int supply : model().modelled_supplies()) {
            // A location counts for a supply only when it has exactly one resource of it; none or
            // several give no pair.
            if (supply_resources(location, supply).size() != 1) continue;
            // The pair needs a region: a location whose power net names no pin region gives none.
            const HSSI_POWER_NET* net = model().find_power_net(location->name());
            if (net == nullptr || net->m_pin_power_regions.empty()) continue;
            out->push_back({supply, net->m_pin_power_regions.front()});
        }
    }
}

// Gives -1 for a gid without a tile, and the region read from the tile's name when asked by name
// or when no location carries the supply.
int HSSI_FPP_POWER_SUPPLY::region_of_tile(int gid, int supply, HSSI_TILE_REGION how) const {
    const int tile = tile_of_gid(gid);
    if (tile == -1) return -1;
    int region = region_of_name(model().tile_names().at(tile));
    if (how == HSSI_TILE_REGION::BY_TILE_NAME) return region;
    auto locations = model().tile_region_locations().find(model().tile_names().at(tile));
    if (locations == model().tile_region_locations().end()) return region;
    for (const FPP_LOCATION* location : locations->second) {
        if (supply_resources(location, supply).size() != 1) continue;
        const HSSI_POWER_NET* net = model().find_power_net(location->name());
        // The first location with a single resource of the supply decides, and later ones are not
        // tried. Without a net or pin region the answer is DEV_POWER_REGION_MAX, not the name's
        // region, so callers must check for it before using the result as a region.
        return net != nullptr && !net->m_pin_power_regions.empty() ? net->m_pin_power_regions.front()
                                                                   : static_cast<int>(DEV_POWER_REGION_MAX);
    }
    return region;
}

// If one region of the strip has a supply enabled, all regions that feed the strip's tiles with
// that supply get it. With supply 3 fed from region 5 on one tile and region 6 on another, an
// enabled (5, 3) also sets (6, 3).
void HSSI_FPP_POWER_SUPPLY::spread_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled, int strip) const {
    HSSI_ASSERT(enabled.size() == HSSI_REGION_SUPPLY_BITS);
    auto tiles = model().strip_tiles().find(strip);
    if (tiles == model().strip_tiles().end()) return;
    HSSI_SUPPLY_SET strip_supplies;
    std::vector<std::vector<int>> pairs;
    for (int tile : tiles->second) {
        block_supply_regions(&pairs, tile);
        for (auto power_supply_region_iter = pairs.begin(); power_supply_region_iter != pairs.end();
             ++power_supply_region_iter) {
            HSSI_ASSERT(power_supply_region_iter->size() == 2);
            const int supply = (*power_supply_region_iter)[0];
            if (enabled[hssi_region_supply_bit((*power_supply_region_iter)[1], supply)])
                strip_supplies.set(static_cast<size_t>(supply));
        }
    }
    // A second pass is needed because the enabled region may belong to a later tile than the one
    // that has to follow it. It only sets bits and clears none.
    for (int tile : tiles->second) {
        block_supply_regions(&pairs, tile);
        for (const std::vector<int>& pair : pairs) {
            if (strip_supplies.test(static_cast<size_t>(pair[0])))
                enabled[hssi_region_supply_bit(pair[1], pair[0])] = true;
        }
    }
}

// Starts from placed transceiver cells, so a strip without any keeps its bits as collected. It has
// to run before the idle supplies are powered off, because that step works from the same set.
void HSSI_FPP_POWER_SUPPLY::spread_placed_strip_supplies(HSSI_REGION_SUPPLY_SET& enabled) const {
    const HSSI_DEVICE_INFO* info = device_info();
    HSSI_ASSERT(info != NULL);
    std::set<int> spread_strips;
    for (const FPP_CELL* cell : fpp_design()->cells()) {
        const FPP_LOCATION* location = cell->location();
        if (location == nullptr) continue;
        if (!info->is_element_in_section(PCC_TRANSLATOR::get().symbol_to_element(cell->type()),
                                         HSSI_SECTION_TRANSCEIVER))
            continue;
        const auto gid = static_cast<int>(PCC_MODULE::get_gid_from_fpp_location(location));
        auto power_up = model().tile_power_up().find(gid);
        // Only an explicit false skips the cell; a gid missing from the map counts as powered up.
        if (power_up != model().tile_power_up().end() && !power_up->second) continue;
        const int tile = ancestor_of_type(*info, gid, tile_element_type());
        if (tile == -1) continue;
        const int strip = strip_of_gid(tile);
        // The insert succeeds only for a strip's first cell, so each strip is spread once however
        // many cells it holds.
        if (spread_strips.insert(strip).second) spread_strip_supplies(enabled, strip);
    }
}
