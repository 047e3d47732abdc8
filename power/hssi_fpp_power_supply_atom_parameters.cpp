// ZB atom power parameters: once the rail voltages are in the chip database, every atom that draws a
// rail on a tile the rail feeds learns the rail's voltage through the PMA utility.
#include "power/hssi_fpp_power_supply.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_hssi_pma_util.h"

#include <string>
#include <vector>

namespace {

// Only the rails above 1 V are announced before their atoms.
constexpr unsigned ANNOUNCED_ABOVE_MV = 1000;

// Read once per process: a later pass keeps the first answer.
bool update_atom_parameters_on() {
    static const bool on = cfg_is_on("hssi_fpp_power_supply_update_atom_parameters", true);
    return on;
}

}  // namespace

void HSSI_FPP_POWER_SUPPLY::update_atom_power_parameters(CUT_HSSI_PMA_UTIL* pma_util) {
    for (const auto& [name, net] : m_power_net_map) {
        // A package net without pins has no region that holds its voltage.
        if (net.m_pin_power_regions.empty()) continue;
        const int mv = region_voltage(net.m_power_supply, net.m_pin_power_regions.front());
        if (mv <= 0) continue;
        std::vector<unsigned> tile_gids;
        tile_gids.reserve(net.m_fanout_tiles.size());
        for (const std::string& tile : net.m_fanout_tiles) {
            // A name without a tile reads as gid 0, as the tile map's default.
            auto gid = m_tile_gids.find(tile);
            tile_gids.push_back(gid != m_tile_gids.end() ? static_cast<unsigned>(gid->second) : 0U);
        }
        update_tile_atoms(&tile_gids, net.m_power_supply, static_cast<unsigned>(mv), pma_util);
    }
}

unsigned HSSI_FPP_POWER_SUPPLY::update_tile_atoms(const std::vector<unsigned>* block_gids, int supply,
                                                  unsigned voltage_mv, CUT_HSSI_PMA_UTIL* pma_util) {
    const bool update = update_atom_parameters_on();
    HSSI_ASSERT(block_gids != NULL);
    HSSI_ASSERT(!update || pma_util != NULL);
    if (voltage_mv > ANNOUNCED_ABOVE_MV) hssi_debug_trace("Update atoms for %d", voltage_mv);
    const auto supply_code = static_cast<DEV_POWER_SUPPLY_ENUM>(supply);
    unsigned count = 0;
    for (unsigned gid : *block_gids) {
        auto users = m_tile_supply_atoms.find({static_cast<int>(gid), supply});
        if (users == m_tile_supply_atoms.end()) continue;
        for (CDB_ATOM_NODE* atom : users->second) {
            if (update) {
                // A refused write leaves the atom as it was; the run goes on, but it is worth a trace.
                if (!pma_util->set_power_supply_voltage_param_for_hssi_atom(atom, supply_code, voltage_mv))
                    hssi_debug_trace("Power supply: %s keeps its voltage parameter of supply %d",
                                     atom->get_string_hpath().c_str(), supply);
                if (!pma_util->set_power_mode_param_for_hssi_atom(atom, supply_code, voltage_mv))
                    hssi_debug_trace("Power supply: %s keeps its power mode of supply %d",
                                     atom->get_string_hpath().c_str(), supply);
            }
            ++count;
        }
    }
    hssi_debug_trace("Update atoms for %d %d ", voltage_mv, count);
    return count;
}
