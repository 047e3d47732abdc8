// Atom power parameters: once the rail voltages are chosen (ZB: in the chip database; ZC, ZD, ZE: in
// the power nets), every atom that draws a rail on a tile the rail feeds learns the rail's voltage
// through the PMA utility; on ZC the channel clusters' atoms then share their power modes.
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_hssi_pma_util.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "power/hssi_power_process_state.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Only the rails above 1 V are announced before their atoms.
constexpr unsigned ANNOUNCED_ABOVE_MV = 1000;

// Inside an RX channel cluster the RX buffer's power mode goes to the cluster's other atoms.
struct CLUSTER_COPY {
    CDB_ATOM_TYPE atom_type;
    CGA_PARAM_ID param;
};
constexpr CLUSTER_COPY RX_CLUSTER_COPIES[] = {{HSSI_ATOM_TYPE_174, HSSI_PARAM_RX_POWER_MODE_174},
                                              {HSSI_ATOM_TYPE_138, HSSI_PARAM_RX_POWER_MODE_138},
                                              {HSSI_ATOM_TYPE_173, HSSI_PARAM_RX_POWER_MODE_173}};
// Inside a TX channel cluster the TX buffer's power mode sets its own supply setting.
// What an RX cluster without an RX buffer holds as its copied mode; it is not written.
constexpr int NO_COPIED_MODE = -1;

// The tile gids of the names; a name without a tile reads as gid 0, as the tile map's default.
std::vector<unsigned> tile_gids_of(const std::map<std::string, int>& tile_gids, const std::vector<std::string>& names) {
    std::vector<unsigned> gids;
    gids.reserve(names.size());
    for (const std::string& tile : names) {
        auto gid = tile_gids.find(tile);
        gids.push_back(gid != tile_gids.end() ? static_cast<unsigned>(gid->second) : 0U);
    }
    return gids;
}

}  // namespace

void HSSI_FPP_POWER_SUPPLY::update_atom_power_parameters(CUT_HSSI_PMA_UTIL* pma_util) {
    for (const auto& [name, net] : model().power_net_map()) {
        // A package net without pins has no region that holds its voltage.
        if (net.m_pin_power_regions.empty()) continue;
        const int mv = region_voltage(net.m_power_supply, net.m_pin_power_regions.front());
        if (mv <= 0) continue;
        const std::vector<unsigned> tile_gids = tile_gids_of(model().tile_gids(), net.m_fanout_tiles);
        update_tile_atoms(&tile_gids, net.m_power_supply, static_cast<unsigned>(mv), pma_util);
    }
}

unsigned HSSI_FPP_POWER_SUPPLY::update_tile_atoms(const std::vector<unsigned>* block_gids, int supply,
                                                  unsigned voltage_mv, CUT_HSSI_PMA_UTIL* pma_util) {
    const bool update = HSSI_POWER_PROCESS_STATE::update_atom_parameters();
    HSSI_ASSERT(block_gids != NULL);
    HSSI_ASSERT(!update || pma_util != NULL);
    if (voltage_mv > ANNOUNCED_ABOVE_MV) hssi_debug_trace("Update atoms for %d", voltage_mv);
    const auto supply_code = static_cast<DEV_POWER_SUPPLY_ENUM>(supply);
    unsigned count = 0;
    for (unsigned gid : *block_gids) {
        auto users = model().tile_supply_atoms().find({static_cast<int>(gid), supply});
        if (users == model().tile_supply_atoms().end()) continue;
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

void HSSI_FPP_POWER_SUPPLY_ZC::update_atom_power_parameters(CUT_HSSI_PMA_UTIL* pma_util) {
    for (const auto& [name, net] : model().power_net_map()) {
        const int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(net.m_voltage));
        if (mv <= 0) continue;
        const std::vector<unsigned> tile_gids = tile_gids_of(model().tile_gids(), net.m_fanout_tiles);
        update_tile_atoms(&tile_gids, net.m_power_supply, static_cast<unsigned>(mv), pma_util);
    }

    CGA_INTERFACE* cga = cga_current_interface();
    const FPP_SYMBOL no_type;
    for (FPP_CELL* cluster : fpp_design()->cells(FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER"))) {
        int copied = NO_COPIED_MODE;
        for (FPP_CELL* child : cluster->get_children(no_type)) {
            const CDB_ATOM_NODE* atom = atom_of_cell(child);
            if (atom != nullptr && atom->get_atom_type() == HSSI_ATOM_TYPE_MK_RX_BUFFER)
                cga->get_enum_data(atom, HSSI_PARAM_MK_RX_POWER_MODE, &copied);
        }
        // A cluster without an RX buffer has no mode to copy: its atoms keep theirs.
        if (copied == NO_COPIED_MODE) continue;
        for (FPP_CELL* child : cluster->get_children(no_type)) {
            CDB_ATOM_NODE* atom = atom_of_cell(child);
            if (atom == nullptr) continue;
            for (const CLUSTER_COPY& copy : RX_CLUSTER_COPIES) {
                if (atom->get_atom_type() == copy.atom_type) cga->set_enum_data(atom, copy.param, copied);
            }
        }
    }
    for (FPP_CELL* cluster : fpp_design()->cells(FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER"))) {
        for (FPP_CELL* child : cluster->get_children(no_type)) {
            CDB_ATOM_NODE* atom = atom_of_cell(child);
            if (atom == nullptr || atom->get_atom_type() != HSSI_ATOM_TYPE_MK_TX_BUFFER) continue;
            int mode = 0;
            cga->get_enum_data(atom, HSSI_PARAM_MK_TX_POWER_MODE, &mode);
            const int setting = mode == 0 ? 0 : mode == 1 ? 1 : 2;
            cga->set_enum_data(atom, HSSI_PARAM_MK_TX_UC_VCC_COPY, setting);
            cga->set_enum_data(atom, HSSI_PARAM_MK_TX_UC_VCC, setting);
        }
    }
}
