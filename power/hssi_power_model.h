// The model the power-supply feature's hooks share. Every field is private; anyone holding the model
// reads it through the const readers, but a field is written only by the hook that fills it: each
// writer takes the key of its hook, and only that hook's class can make the key.
//
// | fields                                                               | written by (key)               |
// | power-region symbol                                                  | constructor                    |
// | tile names and gids, strip and region names, region locations of a   | the family's device model      |
// |   tile, power-net records, modelled supplies, enabled region supplies |   (DEVICE_KEY)                 |
// | element and used supplies, blocks of a region location, locations of | power-region resources         |
// |   a resource, traced tiles and overlaps                              |   (RESOURCE_KEY)               |
// | strip tiles, strip and auxiliary users, tile users                   | supply users (USAGE_KEY); the  |
// |                                                                      |   strip-wide rule (STRIP_KEY)  |
// | power-up of tiles and strips                                         | auxiliary power (POWER_UP_KEY) |
// | the power nets' voltages                                             | the voltage choosers           |
// |                                                                      |   (VOLTAGE_KEY)                |
//
// Containers are ordered. Look-ups never insert: a tile, location or record that is absent reads as
// an empty name, an empty list or no record.
#pragma once

#include "platform/fpp/fpp_symbol.h"
#include "power/hssi_power_net.h"
#include "power/hssi_power_sets.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_LOCATION;
class FPP_RESOURCE;
class HSSI_POWER_RAILS;
class HSSI_POWER_REGION_COMMIT;
class HSSI_POWER_REGION_RESOURCES;
class HSSI_POWER_AUX_POWER;
class HSSI_POWER_PIN_VOLTAGES;
class HSSI_POWER_STRIP_WIDE_RULE;
class HSSI_POWER_SUPPLY_USERS;
class HSSI_POWER_TILE_GROUP_RULE;
class HSSI_POWER_ZB_DEVICE_MODEL;
class HSSI_POWER_ZC_DEVICE_MODEL;
struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

class HSSI_POWER_MODEL {
public:
    // The writers' keys: a hook's class makes its key ({}), nobody else can.
    class DEVICE_KEY {
        DEVICE_KEY() = default;
        friend class HSSI_POWER_ZB_DEVICE_MODEL;
        friend class HSSI_POWER_ZC_DEVICE_MODEL;
        friend class HSSI_POWER_RAILS;
        friend struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;
    };
    class RESOURCE_KEY {
        RESOURCE_KEY() = default;
        friend class HSSI_POWER_REGION_RESOURCES;
    };
    class USAGE_KEY {
        USAGE_KEY() = default;
        friend class HSSI_POWER_SUPPLY_USERS;
    };
    class STRIP_KEY {
        STRIP_KEY() = default;
        friend class HSSI_POWER_STRIP_WIDE_RULE;
    };
    class POWER_UP_KEY {
        POWER_UP_KEY() = default;
        friend class HSSI_POWER_AUX_POWER;
    };
    class VOLTAGE_KEY {
        VOLTAGE_KEY() = default;
        friend class HSSI_POWER_REGION_COMMIT;
        friend class HSSI_POWER_TILE_GROUP_RULE;
        friend class HSSI_POWER_PIN_VOLTAGES;
    };

    HSSI_POWER_MODEL();

    // --- readers
    FPP_SYMBOL power_region_symbol() const { return m_power_region_symbol; }
    const std::map<uint16_t, HSSI_SUPPLY_SET>& element_supplies() const { return m_element_supplies; }
    const HSSI_SUPPLY_SET& used_supplies() const { return m_used_supplies; }
    const std::map<int, std::vector<int>>& strip_tiles() const { return m_strip_tiles; }
    const std::map<int, std::vector<CDB_ATOM_NODE*>>& strip_supply_atoms() const { return m_strip_supply_atoms; }
    const std::map<int, std::vector<CDB_ATOM_NODE*>>& strip_aux_atoms() const { return m_strip_aux_atoms; }
    // Per block gid; a block without an entry is powered up.
    const std::map<int, bool>& tile_power_up() const { return m_tile_power_up; }
    const std::map<int, bool>& strip_power_up() const { return m_strip_power_up; }
    const HSSI_REGION_SUPPLY_SET& enabled_region_supplies() const { return m_enabled_region_supplies; }
    const std::map<int, std::string>& tile_names() const { return m_tile_names; }
    const std::map<std::string, int>& tile_gids() const { return m_tile_gids; }
    const std::map<std::string, int>& region_strips() const { return m_region_strips; }
    const std::map<std::string, std::vector<FPP_LOCATION*>>& tile_region_locations() const {
        return m_tile_region_locations;
    }
    const std::map<std::string, HSSI_POWER_NET>& power_net_map() const { return m_power_net_map; }
    const std::map<int, std::string>& region_names() const { return m_region_names; }
    const std::set<int>& modelled_supplies() const { return m_modelled_supplies; }
    const std::map<std::pair<int, int>, std::vector<CDB_ATOM_NODE*>>& tile_supply_atoms() const {
        return m_tile_supply_atoms;
    }

    // --- queries over the model alone
    // The block locations the power-region location feeds; empty when none.
    const std::vector<FPP_LOCATION*>& blocks_fed_by(FPP_LOCATION* region_location) const;
    // The power-region locations that feed the tile name; empty when none.
    const std::vector<FPP_LOCATION*>& region_locations_of_tile(const std::string& tile_name) const;
    // The power net record of that name; null when there is none.
    const HSSI_POWER_NET* find_power_net(const std::string& name) const;
    // The first net of the supply that feeds the tile name; null when none.
    const HSSI_POWER_NET* find_power_net_feeding(int supply, const std::string& name) const;
    // The first net whose first pin region is the region; null when none.
    const HSSI_POWER_NET* find_power_net_by_first_pin_region(int region) const;
    // A strip whose strip-supply users are its auxiliary atoms alone.
    bool strip_is_unused(int strip) const;
    // The placed users of the supply in the tile; empty when none.
    const std::vector<CDB_ATOM_NODE*>& tile_users(int tile_gid, int supply) const;

    // --- the family's device model
    // Empties what create_device rebuilds (tile, region and location containers, supply sets) and
    // clears the region-supply bits; the other containers keep their content.
    void reset(DEVICE_KEY);
    void name_tile(DEVICE_KEY, int gid, const std::string& name);
    void set_region_strip(DEVICE_KEY, const std::string& region_name, int strip);
    void set_region_name(DEVICE_KEY, int region, const std::string& tile_name);
    void add_tile_region_location(DEVICE_KEY, const std::string& tile_name, FPP_LOCATION* location);
    void set_power_net(DEVICE_KEY, const std::string& name, const HSSI_POWER_NET& record);
    void clear_power_nets(DEVICE_KEY) { m_power_net_map.clear(); }
    void add_modelled_supply(DEVICE_KEY, int supply) { m_modelled_supplies.insert(supply); }
    void enable_region_supply(DEVICE_KEY, size_t bit) { m_enabled_region_supplies[bit] = true; }

    // --- power-region resources
    void add_resource_location(RESOURCE_KEY, FPP_RESOURCE* resource, FPP_LOCATION* location);
    // The locations the resource was put on; empty when none.
    const std::vector<FPP_LOCATION*>& resource_locations(const FPP_RESOURCE* resource) const;
    // True the first time the tile (or location) is noted.
    bool note_tile_without_source(RESOURCE_KEY, int tile) { return m_reported_tiles.emplace(tile, true).second; }
    bool note_overlap(RESOURCE_KEY, FPP_LOCATION* location) { return m_reported_overlaps.insert(location).second; }
    // The block of the element type, fed by the region location, received the supply's resource.
    void add_block_supply(RESOURCE_KEY, uint16_t element, int supply, FPP_LOCATION* region_location,
                          FPP_LOCATION* block_location);

    // --- supply users after placement
    void clear_supply_users(USAGE_KEY);
    void add_strip_aux_atom(USAGE_KEY, int strip, CDB_ATOM_NODE* atom) { m_strip_aux_atoms[strip].push_back(atom); }
    void add_strip_supply_atom(USAGE_KEY, int strip, CDB_ATOM_NODE* atom) {
        m_strip_supply_atoms[strip].push_back(atom);
    }
    void add_tile_users(USAGE_KEY, int tile, int supply, const std::vector<CDB_ATOM_NODE*>& users);
    void clear_tile_users(USAGE_KEY) { m_tile_supply_atoms.clear(); }
    void set_strip_tiles(USAGE_KEY, std::map<int, std::vector<int>> strip_tiles) {
        m_strip_tiles = std::move(strip_tiles);
    }

    // --- the strip-wide rule
    void add_strip_tile(STRIP_KEY, int strip, int gid) { m_strip_tiles[strip].push_back(gid); }
    // The tile's name; a gid without one gets an empty name, which it keeps.
    const std::string& tile_name_entry(STRIP_KEY, int gid) { return m_tile_names[gid]; }
    // The record of that name; a name without one gets an empty record, which it keeps.
    const HSSI_POWER_NET& power_net_entry(STRIP_KEY, const std::string& name) { return m_power_net_map[name]; }

    // --- auxiliary power
    void clear_power_up(POWER_UP_KEY);
    void set_strip_power_up(POWER_UP_KEY, int strip, bool up) { m_strip_power_up[strip] = up; }
    void set_tile_power_up(POWER_UP_KEY, int tile, bool up) { m_tile_power_up[tile] = up; }

    // --- voltages
    void set_net_voltage(VOLTAGE_KEY, const std::string& name, int32_t voltage);

private:
    friend struct HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

    FPP_SYMBOL m_power_region_symbol;
    std::map<uint16_t, HSSI_SUPPLY_SET> m_element_supplies;
    HSSI_SUPPLY_SET m_used_supplies;
    std::map<int, std::vector<int>> m_strip_tiles;
    std::map<int, std::vector<CDB_ATOM_NODE*>> m_strip_supply_atoms;
    std::map<int, std::vector<CDB_ATOM_NODE*>> m_strip_aux_atoms;
    std::map<int, bool> m_tile_power_up;
    std::map<int, bool> m_strip_power_up;
    HSSI_REGION_SUPPLY_SET m_enabled_region_supplies;
    std::map<int, std::string> m_tile_names;
    std::map<std::string, int> m_tile_gids;
    std::map<std::string, int> m_region_strips;
    std::map<std::string, std::vector<FPP_LOCATION*>> m_tile_region_locations;
    std::map<FPP_LOCATION*, std::vector<FPP_LOCATION*>> m_region_location_blocks;
    std::map<std::string, HSSI_POWER_NET> m_power_net_map;
    std::map<int, std::string> m_region_names;
    std::set<int> m_modelled_supplies;
    std::map<std::pair<int, int>, std::vector<CDB_ATOM_NODE*>> m_tile_supply_atoms;
    std::map<FPP_RESOURCE*, std::vector<FPP_LOCATION*>> m_resource_locations;
    std::map<int, bool> m_reported_tiles;
    std::set<FPP_LOCATION*> m_reported_overlaps;
};
