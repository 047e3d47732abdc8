/*
 * Keeps the shared lookup tables of the power-supply steps and answers questions across them. The
 * device model names tiles and nets first, resource creation then links region locations to
 * blocks, and later steps add placed atoms, power-up state and voltages on top. Lookups hand out
 * references or pointers into the maps, so a result must not be held across a call that clears or
 * replaces that table.
 */
#include "power/hssi_power_model.h"

#include <algorithm>

namespace {

// Shared empty lists let a failed lookup return a reference that stays valid without inserting an
// entry in the map.
const std::vector<FPP_LOCATION*> NO_LOCATIONS;
const std::vector<CDB_ATOM_NODE*> NO_ATOMS;

}  // namespace

HSSI_POWER_MODEL::HSSI_POWER_MODEL() : m_power_region_symbol(FPP_SYMBOL::use("HSSI_POWER_REGION")) {}

const std::vector<FPP_LOCATION*>& HSSI_POWER_MODEL::blocks_fed_by(FPP_LOCATION* region_location) const {
    auto it = m_region_location_blocks.find(region_location);
    return it != m_region_location_blocks.end() ? it->second : NO_LOCATIONS;
}

const std::vector<FPP_LOCATION*>& HSSI_POWER_MODEL::region_locations_of_tile(const std::string& tile_name) const {
    auto it = m_tile_region_locations.find(tile_name);
    return it != m_tile_region_locations.end() ? it->second : NO_LOCATIONS;
}

const HSSI_POWER_NET* HSSI_POWER_MODEL::find_power_net(const std::string& name) const {
    auto it = m_power_net_map.find(name);
    return it != m_power_net_map.end() ? &it->second : nullptr;
}

// Scans the records in name order, so if nets "A" and "B" both carry the supply to the tile, "A"
// is returned.
const HSSI_POWER_NET* HSSI_POWER_MODEL::find_power_net_feeding(int supply, const std::string& name) const {
    for (const auto& [key, net] : m_power_net_map) {
        if (net.m_power_supply == supply &&
            std::find(net.m_fanout_tiles.begin(), net.m_fanout_tiles.end(), name) != net.m_fanout_tiles.end())
            return &net;
    }
    return nullptr;
}

// Only the front pin region counts: a net with regions {2, 5} matches 2 but not 5. Nets without
// pin regions are skipped, since front() needs a non-empty list.
const HSSI_POWER_NET* HSSI_POWER_MODEL::find_power_net_by_first_pin_region(int region) const {
    for (const auto& [name, net] : m_power_net_map)
        if (!net.m_pin_power_regions.empty() && net.m_pin_power_regions.front() == region) return &net;
    return nullptr;
}

// Compares list sizes, not the atoms, so it relies on each auxiliary atom also being in the supply
// list. Three users with two auxiliary atoms means used; two and two, or no entries at all, means
// unused.
bool HSSI_POWER_MODEL::strip_is_unused(int strip) const {
    auto users = m_strip_supply_atoms.find(strip);
    auto aux = m_strip_aux_atoms.find(strip);
    const size_t user_count = users != m_strip_supply_atoms.end() ? users->second.size() : 0;
    const size_t aux_count = aux != m_strip_aux_atoms.end() ? aux->second.size() : 0;
    return user_count == aux_count;
}

const std::vector<CDB_ATOM_NODE*>& HSSI_POWER_MODEL::tile_users(int tile_gid, int supply) const {
    auto it = m_tile_supply_atoms.find({tile_gid, supply});
    return it != m_tile_supply_atoms.end() ? it->second : NO_ATOMS;
}

// --- the family's device model -------------------------------------------------------------------

void HSSI_POWER_MODEL::reset(DEVICE_KEY) {
    m_element_supplies.clear();
    m_used_supplies.reset();
    // Also gives the set its full size, which enable_region_supply needs because it indexes
    // without growing it.
    m_enabled_region_supplies.assign(HSSI_REGION_SUPPLY_BITS, false);
    m_tile_names.clear();
    m_tile_gids.clear();
    m_tile_region_locations.clear();
    m_region_location_blocks.clear();
    m_region_names.clear();
    m_region_strips.clear();
}

// The two maps are inverse only while names are unique. If gids 4 and 7 get the same name, both
// keep it, but the name leads to 7 alone.
void HSSI_POWER_MODEL::name_tile(DEVICE_KEY, int gid, const std::string& name) {
    m_tile_names[gid] = name;
    m_tile_gids[name] = gid;
}

void HSSI_POWER_MODEL::set_region_strip(DEVICE_KEY, const std::string& region_name, int strip) {
    m_region_strips[region_name] = strip;
}

void HSSI_POWER_MODEL::set_region_name(DEVICE_KEY, int region, const std::string& tile_name) {
    m_region_names[region] = tile_name;
}

void HSSI_POWER_MODEL::add_tile_region_location(DEVICE_KEY, const std::string& tile_name, FPP_LOCATION* location) {
    m_tile_region_locations[tile_name].push_back(location);
}

// Replaces the whole record, including any voltage already set on it.
void HSSI_POWER_MODEL::set_power_net(DEVICE_KEY, const std::string& name, const HSSI_POWER_NET& record) {
    m_power_net_map[name] = record;
}

// --- power-region resources ----------------------------------------------------------------------

void HSSI_POWER_MODEL::add_resource_location(RESOURCE_KEY, FPP_RESOURCE* resource, FPP_LOCATION* location) {
    m_resource_locations[resource].push_back(location);
}

const std::vector<FPP_LOCATION*>& HSSI_POWER_MODEL::resource_locations(const FPP_RESOURCE* resource) const {
    // The cast only matches the map's key type; the resource is not modified.
    auto it = m_resource_locations.find(const_cast<FPP_RESOURCE*>(resource));
    return it != m_resource_locations.end() ? it->second : NO_LOCATIONS;
}

// The supply must be a valid non-negative index, as the cast turns a negative one into a huge
// position. A block fed two supplies by one region location is listed twice.
void HSSI_POWER_MODEL::add_block_supply(RESOURCE_KEY, uint16_t element, int supply, FPP_LOCATION* region_location,
                                        FPP_LOCATION* block_location) {
    m_used_supplies.set(static_cast<size_t>(supply));
    m_element_supplies[element].set(static_cast<size_t>(supply));
    m_region_location_blocks[region_location].push_back(block_location);
}

// --- supply users ----------------------------------------------------------------------------------

void HSSI_POWER_MODEL::clear_supply_users(USAGE_KEY) {
    m_strip_supply_atoms.clear();
    m_strip_aux_atoms.clear();
    m_tile_supply_atoms.clear();
}

void HSSI_POWER_MODEL::add_tile_users(USAGE_KEY, int tile, int supply, const std::vector<CDB_ATOM_NODE*>& users) {
    std::vector<CDB_ATOM_NODE*>& tile_users = m_tile_supply_atoms[{tile, supply}];
    tile_users.insert(tile_users.end(), users.begin(), users.end());
}

// --- auxiliary power and voltages -------------------------------------------------------------------

void HSSI_POWER_MODEL::clear_power_up(POWER_UP_KEY) {
    m_strip_power_up.clear();
    m_tile_power_up.clear();
}

// An unknown name is ignored, so no empty net record appears.
void HSSI_POWER_MODEL::set_net_voltage(VOLTAGE_KEY, const std::string& name, int32_t voltage) {
    auto it = m_power_net_map.find(name);
    if (it != m_power_net_map.end()) it->second.m_voltage = voltage;
}
