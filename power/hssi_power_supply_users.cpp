/*
 * Files the placed atoms under the supplies they draw, going from each power-region location to
 * the blocks it feeds, to the cells on those blocks and to their atoms. collect_supply_users picks
 * the supplies and passes each to collect_location_supply_users, which asks atom_uses_supply about
 * every atom and files it by tile and, for the strip supply, by strip. The results go into the
 * model shared with the power object, not into this class, so check_user_instantiated_pm_uc judges
 * the lists of the last collection and must run after it. The tiles of the strips are grouped
 * separately, from die data alone.
 */
#include "power/hssi_power_supply_users.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_sort_gids_by_xyz.h"

#include <string>
#include <vector>

namespace {

// What the device data reads when the strips have no supply of their own.
constexpr int NO_STRIP_SUPPLY = -1;
// Searched for as a substring of an atom's hierarchical path, so it is recognised at any depth of
// the hierarchy.
constexpr const char* FITTER_INSERTED_PM_UC = "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC";

using POWER = HSSI_FPP_POWER_SUPPLY;

}  // namespace

// Holds references only: the power object and its model must outlive this one.
HSSI_POWER_SUPPLY_USERS::HSSI_POWER_SUPPLY_USERS(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

void HSSI_POWER_SUPPLY_USERS::forget_tile_users() { m_model.clear_tile_users({}); }

// Without device data, die data or a tile element the map stays empty, and the empty map is still
// handed to the model.
void HSSI_POWER_SUPPLY_USERS::build_strip_tile_map() {
    std::map<int, std::vector<int>> strip_tiles;
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    const DEV_BASIC_INFO* basic_info = info != nullptr ? info->get_basic_info() : nullptr;
    const DEV_ELEMENT_DESC* tile = die_info != nullptr && basic_info != nullptr
                                       ? basic_info->get_element_by_enum(m_power.tile_element_type())
                                       : nullptr;
    if (tile != nullptr) {
        for (DEV_GLOBAL_ID gid : die_info->get_global_ids(tile))
            strip_tiles[m_power.strip_of_gid(static_cast<int>(gid))].push_back(static_cast<int>(gid));
        // Sorting waits until each strip has all its gids. The order carries over to
        // fill_xn_solver, which adds tiles to its solver in this sequence.
        for (auto& [strip, gids] : strip_tiles) hssi_sort_gids_by_xyz(gids.begin(), gids.end());
    }
    m_model.set_strip_tiles({}, std::move(strip_tiles));
}

// Clears the old users first, so that a repeated call does not add to them. The strip supply is
// treated apart from the others because it alone also fills the per-strip lists.
void HSSI_POWER_SUPPLY_USERS::collect_supply_users() {
    m_model.clear_supply_users({});
    const HINF_DEVICE_DATA* data = m_power.device_data();
    const int strip_supply = data != nullptr ? data->get_strip_power_supply() : NO_STRIP_SUPPLY;
    for (FPP_LOCATION* location : m_power.fpp_device()->get_locations(m_model.power_region_symbol())) {
        const std::vector<FPP_LOCATION*>& fed = m_model.blocks_fed_by(location);
        if (fed.empty()) continue;
        if (strip_supply != NO_STRIP_SUPPLY) {
            const std::vector<FPP_RESOURCE*> resources = POWER::supply_resources(location, strip_supply);
            if (!resources.empty()) {
                // No resource means that the location does not carry the supply; more than one
                // would break the rule of one resource per supply and location.
                HSSI_ASSERT(resources.size() == 1);
                collect_location_supply_users(fed, strip_supply, HSSI_SUPPLY_KIND::STRIP_SUPPLY);
            }
        }
        for (int supply : m_model.modelled_supplies()) {
            // The strip supply was handled above; taking it again here would pass the same atoms
            // to add_tile_users a second time.
            if (supply == strip_supply) continue;
            const std::vector<FPP_RESOURCE*> non_strip_resources = POWER::supply_resources(location, supply);
            if (non_strip_resources.empty()) continue;
            HSSI_ASSERT(non_strip_resources.size() == 1);
            collect_location_supply_users(fed, supply, HSSI_SUPPLY_KIND::TILE_SUPPLY);
        }
    }
}

// Refuses supplies outside the model and elements unknown to the device, then searches the
// element's rows by their first number. With rows {3, 0} and {5, 1}, supply 5 is found in the
// second row and supply 4 in none.
bool HSSI_POWER_SUPPLY_USERS::atom_uses_supply(const CDB_ATOM_NODE* atom, int supply) const {
    if (m_model.modelled_supplies().count(supply) == 0) return false;
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_ELEMENT_DESC* element =
        info != nullptr ? info->get_basic_info()->get_element_by_enum(atom->get_element_enum()) : nullptr;
    if (element == nullptr) return false;
    const std::vector<std::vector<int>>& pairs = element->get_2d_int_data(HSSI_ELEMENT_2D_INT_SUPPLY_ROWS);
    for (auto power_supply_region_iter = pairs.begin(); power_supply_region_iter != pairs.end();
         ++power_supply_region_iter) {
        HSSI_ASSERT(power_supply_region_iter->size() == 2);
        if ((*power_supply_region_iter)[0] == supply) return true;
    }
    return false;
}

// Maps each block to its tile and the tile to its strip, so that one pass over the cells serves
// both kinds of list.
void HSSI_POWER_SUPPLY_USERS::collect_location_supply_users(const std::vector<FPP_LOCATION*>& fed_locations, int supply,
                                                            HSSI_SUPPLY_KIND kind) {
    const HINF_DEVICE_DATA* data = m_power.device_data();
    for (FPP_LOCATION* fed : fed_locations) {
        const auto block_gid = static_cast<DEV_GLOBAL_ID>(
            m_power.tile_of_gid(static_cast<int>(PCC_MODULE::get_gid_from_fpp_location(fed))));
        // Must hold before the gid serves as a key: a block outside every tile has no tile or
        // strip to file its atoms under.
        HSSI_ASSERT(block_gid != DEV_ILLEGAL_GLOBAL_ID);
        const int tile = static_cast<int>(block_gid);
        const int strip = m_power.strip_of_gid(tile);
        std::vector<CDB_ATOM_NODE*> users;
        for (FPP_CELL* cell : fed->get_cells()) {
            CDB_ATOM_NODE* atom = m_power.atom_of_cell(cell);
            if (atom == nullptr) continue;
            const bool uses = atom_uses_supply(atom, supply);
            if (uses) users.push_back(atom);
            // Only the strip lists are filled below; an atom that draws a tile supply is already
            // in users.
            if (kind != HSSI_SUPPLY_KIND::STRIP_SUPPLY) continue;
            const DEV_ELEMENT_ENUM element = atom->get_element_enum();
            // Auxiliary atoms are filed whether or not they draw the supply. NONE is ruled out
            // first, since atoms without an element would otherwise match if the device data gave
            // NONE for one of the two.
            if (data != nullptr && element != DEV_ELEMENT_NONE &&
                (element == data->get_pma_aux_element() || element == data->get_pm_uc_element()))
                m_model.add_strip_aux_atom({}, strip, atom);
            if (uses) m_model.add_strip_supply_atom({}, strip, atom);
        }
        if (!users.empty()) m_model.add_tile_users({}, tile, supply, users);
    }
}

// Relies on the sizes of two lists. With 3 supply atoms and 2 auxiliary ones, at least one supply
// atom is not auxiliary, so the strip needs the user's own block; with 2 and 2 it passes. The
// first failing strip ends the check, so at most one error is posted.
bool HSSI_POWER_SUPPLY_USERS::check_user_instantiated_pm_uc() {
    const HINF_DEVICE_DATA* data = m_power.device_data();
    const DEV_ELEMENT_ENUM pm_uc = data != nullptr ? data->get_pm_uc_element() : DEV_ELEMENT_NONE;
    for (const auto& [strip, supply_users] : m_model.strip_supply_atoms()) {
        auto aux = m_model.strip_aux_atoms().find(strip);
        if (aux == m_model.strip_aux_atoms().end()) continue;
        const CDB_ATOM_NODE* found = nullptr;
        for (const CDB_ATOM_NODE* atom : aux->second) {
            if (atom->get_element_enum() == pm_uc) {
                found = atom;
                break;
            }
        }
        const bool more_users = supply_users.size() > aux->second.size();
        // The null test guards the path lookup after it. An atom of the right element still counts
        // as missing when its path shows that the fitter put it there.
        const bool missing = more_users && (found == nullptr ||
                                            found->get_string_hpath().find(FITTER_INSERTED_PM_UC) != std::string::npos);
        if (missing) {
            CUT_MSGR msgr(0);
            msgr.add_msg(msg_EHSSI_HSSI_USER_DID_NOT_INSTANTIAT_PM_UC());
            msgr.post_msgs();
            return false;
        }
    }
    return true;
}
