// The ZB post-placement hook: from the placed cells to committed rail voltages, and the usage maps
// (strip tiles, strip and tile supply users) that every family's hook fills first.
#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cio/cio.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "power/hssi_sort_gids_by_xyz.h"

#include <string>
#include <vector>

namespace {

constexpr int SUPPLY_ROWS_DATUM = 32;

// Read once per process: a later pass keeps the first answer.
bool pm_uc_power_down_on() {
    static const bool on = cfg_is_on("hssi_fpp_power_supply_pm_uc_power_down", true);
    return on;
}
bool pm_aux_power_down_on() {
    static const bool on = cfg_is_on("hssi_fpp_power_supply_pm_aux_power_down", true);
    return on;
}

}  // namespace

bool HSSI_FPP_POWER_SUPPLY::post_process_legal_placement() {
    const bool power_down_pm_uc = pm_uc_power_down_on();
    const bool power_down_pm_aux = pm_aux_power_down_on();
    if (cfg_is_on("check_all_fpp_cells_are_placed", false) && !all_design_cells_placed()) {
        // The placer calls again once every cell has a place; nothing is committed from a partial one.
        hssi_debug_trace("Power supply: not every cell is placed, voltages left as they are");
        return true;
    }
    collect_supply_users();
    const bool pm_uc_ok = cfg_is_on("zide_db_check_user_instantiated_pm_uc") ? check_user_instantiated_pm_uc() : true;
    if (power_down_pm_uc) power_down_unused_pm_uc();
    if (power_down_pm_aux) set_pma_aux_power_modes();
    build_strip_tile_map();
    commit_resource_voltages();
    const bool xn_ok = solve_zb_xn_voltages();
    bool result = pm_uc_ok && xn_ok;

    HSSI_REGION_SUPPLY_SET enabled_region_supplies(HSSI_REGION_SUPPLY_BITS, false);
    collect_enabled_region_supplies(&enabled_region_supplies);
    spread_placed_strip_supplies(enabled_region_supplies);
    power_off_idle_region_supplies(enabled_region_supplies);
    spread_region_voltages();
    reset_undeclared_region_supplies();
    commit_after_region_rules();

    const bool cio_ok = CIO::update_chip_voltage(chip_db_entry(), fpp_design(), fpp_device());
    m_tile_supply_atoms.clear();
    return result && cio_ok;
}

// The steps after the region rules: the strip-wide rule, the regression values, the RREF pins and the
// report.
void HSSI_FPP_POWER_SUPPLY::commit_after_region_rules() {
    apply_strip_wide_voltages();
    record_regression_voltages();
    set_rref_pin_voltages();
    report_power_nets();
}

void HSSI_FPP_POWER_SUPPLY::build_strip_tile_map() {
    m_strip_tiles.clear();
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    const DEV_BASIC_INFO* basic_info = info != nullptr ? info->get_basic_info() : nullptr;
    if (die_info == nullptr || basic_info == nullptr) return;
    const DEV_ELEMENT_DESC* tile = basic_info->get_element_by_enum(tile_element_type());
    if (tile == nullptr) return;
    for (DEV_GLOBAL_ID gid : die_info->get_global_ids(tile))
        m_strip_tiles[strip_of_gid(static_cast<int>(gid))].push_back(static_cast<int>(gid));
    for (auto& [strip, gids] : m_strip_tiles) hssi_sort_gids_by_xyz(gids.begin(), gids.end());
}

void HSSI_FPP_POWER_SUPPLY::collect_supply_users() {
    m_strip_supply_atoms.clear();
    m_strip_aux_atoms.clear();
    m_tile_supply_atoms.clear();
    const HINF_DEVICE_DATA* data = device_data();
    const int strip_supply = data != nullptr ? data->get_strip_power_supply() : -1;
    for (FPP_LOCATION* location : fpp_device()->get_locations(m_power_region_symbol)) {
        const std::vector<FPP_LOCATION*>& fed = m_region_location_blocks[location];
        if (fed.empty()) continue;
        if (strip_supply != -1) {
            const std::vector<FPP_RESOURCE*> resources = supply_resources(location, strip_supply);
            if (!resources.empty()) {
                HSSI_ASSERT(resources.size() == 1);
                collect_location_supply_users(fed, strip_supply, true);
            }
        }
        for (int supply : m_modelled_supplies) {
            if (supply == strip_supply) continue;
            const std::vector<FPP_RESOURCE*> non_strip_resources = supply_resources(location, supply);
            if (non_strip_resources.empty()) continue;
            HSSI_ASSERT(non_strip_resources.size() == 1);
            collect_location_supply_users(fed, supply, false);
        }
    }
}

bool HSSI_FPP_POWER_SUPPLY::atom_uses_supply(const CDB_ATOM_NODE* atom, int supply) const {
    if (m_modelled_supplies.count(supply) == 0) return false;
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_ELEMENT_DESC* element =
        info != nullptr ? info->get_basic_info()->get_element_by_enum(atom->get_element_enum()) : nullptr;
    if (element == nullptr) return false;
    const std::vector<std::vector<int>>& pairs = element->get_2d_int_data(SUPPLY_ROWS_DATUM);
    for (auto power_supply_region_iter = pairs.begin(); power_supply_region_iter != pairs.end();
         ++power_supply_region_iter) {
        HSSI_ASSERT(power_supply_region_iter->size() == 2);
        if ((*power_supply_region_iter)[0] == supply) return true;
    }
    return false;
}

void HSSI_FPP_POWER_SUPPLY::collect_location_supply_users(const std::vector<FPP_LOCATION*>& fed_locations, int supply,
                                                          bool strip_mode) {
    const HINF_DEVICE_DATA* data = device_data();
    for (FPP_LOCATION* fed : fed_locations) {
        const auto block_gid =
            static_cast<DEV_GLOBAL_ID>(tile_of_gid(static_cast<int>(PCC_MODULE::get_gid_from_fpp_location(fed))));
        HSSI_ASSERT(block_gid != DEV_ILLEGAL_GLOBAL_ID);
        const int tile = static_cast<int>(block_gid);
        const int strip = strip_of_gid(tile);
        std::vector<CDB_ATOM_NODE*> users;
        for (FPP_CELL* cell : fed->get_cells()) {
            CDB_ATOM_NODE* atom = atom_of_cell(cell);
            if (atom == nullptr) continue;
            const bool uses = atom_uses_supply(atom, supply);
            if (uses) users.push_back(atom);
            if (!strip_mode) continue;
            const DEV_ELEMENT_ENUM element = atom->get_element_enum();
            if (data != nullptr && element != DEV_ELEMENT_ENUM{} &&
                (element == data->get_pma_aux_element() || element == data->get_pm_uc_element()))
                m_strip_aux_atoms[strip].push_back(atom);
            if (uses) m_strip_supply_atoms[strip].push_back(atom);
        }
        if (!users.empty()) {
            std::vector<CDB_ATOM_NODE*>& tile_users = m_tile_supply_atoms[{tile, supply}];
            tile_users.insert(tile_users.end(), users.begin(), users.end());
        }
    }
}

bool HSSI_FPP_POWER_SUPPLY::check_user_instantiated_pm_uc() {
    static const std::string fitter_inserted_pm_uc = "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC";
    const HINF_DEVICE_DATA* data = device_data();
    const DEV_ELEMENT_ENUM pm_uc = data != nullptr ? data->get_pm_uc_element() : DEV_ELEMENT_ENUM{};
    for (const auto& [strip, supply_users] : m_strip_supply_atoms) {
        auto aux = m_strip_aux_atoms.find(strip);
        if (aux == m_strip_aux_atoms.end()) continue;
        const CDB_ATOM_NODE* found = nullptr;
        for (const CDB_ATOM_NODE* atom : aux->second) {
            if (atom->get_element_enum() == pm_uc) {
                found = atom;
                break;
            }
        }
        const bool more_users = supply_users.size() > aux->second.size();
        const bool missing = more_users && (found == nullptr ||
                                            found->get_string_hpath().find(fitter_inserted_pm_uc) != std::string::npos);
        if (missing) {
            CUT_MSGR msgr(0);
            msgr.add_msg(msg_EHSSI_HSSI_USER_DID_NOT_INSTANTIAT_PM_UC());
            msgr.post_msgs();
            return false;
        }
    }
    return true;
}
