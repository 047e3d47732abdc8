// ZB region voltages: from the power nets' resources to the chip database, spread over the regions
// each net feeds, switched off where nothing placed draws the supply, and cleared where the device
// declares no such supply. ZC, ZD and ZE: the power nets' own voltages from their resources.
#include "power/hssi_power_region_commit.h"

#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The voltage's enumeration; an unset voltage (below 0 mV) stays unset.
int32_t voltage_enum_of_mv(int mv) {
    // The -1 mV that marks an unset region becomes enum 0, the same value
    // commit_power_net_voltages reads as "not decided yet". 0 mV is a real voltage and goes
    // through the translator.
    return mv < 0 ? 0 : static_cast<int32_t>(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv));
}

using POWER = HSSI_FPP_POWER_SUPPLY;

}  // namespace

HSSI_POWER_REGION_COMMIT::HSSI_POWER_REGION_COMMIT(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

// For each net with a location, tries every supply rather than only the net's own, takes the
// voltage chosen on the location's resource and writes it in mV to the regions of the net's pins.
// The spreading step reads these region voltages back, so they have to be written first.
void HSSI_POWER_REGION_COMMIT::commit_resource_voltages() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    // Without a device or a package the pin override further down is skipped and the resource's
    // voltage stands.
    const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
    for (const auto& [name, net] : m_model.power_net_map()) {
        if (net.m_location == nullptr) continue;
        for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
            const std::vector<FPP_RESOURCE*> resources = POWER::supply_resources(net.m_location, supply);
            if (resources.empty()) continue;
            // A location holds at most one resource per supply, because region_supply_resource
            // creates one only where none exists. Taking the front element relies on this.
            HSSI_ASSERT(resources.size() == 1);
            // Several pins of a net can name the same region; pin regions {5, 5, 7} lead to one
            // write for 5 and one for 7.
            std::set<int> handled;
            for (int entry : net.m_pin_power_regions) {
                if (!handled.insert(entry).second) continue;
                int region = entry;
                // Entry 0 is replaced by the region of the first tile the net feeds. A net that
                // feeds no tile keeps region 0 as the target.
                if (entry == 0 && !net.m_fanout_tiles.empty())
                    region = POWER::region_of_name(net.m_fanout_tiles.front());
                int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(
                    static_cast<DEV_VOLTAGE_ENUM>(m_power.voltage_of_resource(supply, resources.front())));
                // Where the pin's supply is not the net's supply, the voltage at the first source
                // pin in the chip database replaces the resource's. That one pin decides for all
                // of the net's pin regions.
                if (net.m_pin_power_supply != net.m_power_supply && pkg != nullptr && !net.m_src_pins.empty() &&
                    m_power.chip_db_entry() != nullptr) {
                    const int pin = pkg->get_pin_id_by_string(net.m_src_pins.front());
                    mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(
                        static_cast<DEV_VOLTAGE_ENUM>(m_power.chip_db_entry()->get_voltage_at_pin(pin)));
                }
                m_power.set_region_voltage(supply, region, mv);
            }
        }
    }
}

// Works on mV values already in the regions and changes only nets with a supply and a pin region.
// VCCEHT is left out here; power_off_idle_region_supplies treats it separately as well.
void HSSI_POWER_REGION_COMMIT::spread_region_voltages() {
    for (const auto& [name, net] : m_model.power_net_map()) {
        const int supply = net.m_power_supply;
        if (supply == HSSI_SUPPLY_VCCEHT || supply < 0 || net.m_pin_power_regions.empty()) continue;
        const int b = net.m_pin_power_regions.front();
        if (b != 0) {
            const int c = m_power.region_voltage(supply, b);
            // An unset (-1) or switched-off (0 mV) pin region has nothing to spread, so the tile
            // regions and the net's record keep what they hold.
            if (c < 1) continue;
            for (const std::string& tile : net.m_fanout_tiles) {
                const int region = POWER::region_of_name(tile);
                if (region != b) m_power.set_region_voltage(supply, region, c);
            }
            m_model.set_net_voltage({}, name, voltage_enum_of_mv(c));
        } else {
            // Pin region 0 gives no source voltage, so the fed tiles settle it among themselves by
            // the highest value: regions at 900, -1 and 1000 mV all end at 1000. If none is set, c
            // stays -1, the regions stay unset and the net's record gets enum 0.
            int c = -1;
            for (const std::string& tile : net.m_fanout_tiles)
                c = std::max(c, m_power.region_voltage(supply, POWER::region_of_name(tile)));
            for (const std::string& tile : net.m_fanout_tiles)
                m_power.set_region_voltage(supply, POWER::region_of_name(tile), c);
            m_model.set_net_voltage({}, name, voltage_enum_of_mv(c));
        }
    }
}

// Only sets bits and never clears them, so the caller provides a set of the full size with the
// starting state it wants. A net counts once one of its tiles is not powered down and also has
// atoms placed on the net's supply.
void HSSI_POWER_REGION_COMMIT::collect_enabled_region_supplies(HSSI_REGION_SUPPLY_SET* enabled_region_supplies) const {
    HSSI_ASSERT(enabled_region_supplies != NULL);
    HSSI_ASSERT(enabled_region_supplies->size() == HSSI_REGION_SUPPLY_BITS);
    for (const auto& [name, net] : m_model.power_net_map()) {
        if (net.m_pin_power_regions.empty() || net.m_power_supply < 0) continue;
        for (const std::string& tile : net.m_fanout_tiles) {
            auto gid = m_model.tile_gids().find(tile);
            // A tile name without an id is looked up as id 0, here and in the other tile loops of
            // this class.
            const int tile_gid = gid != m_model.tile_gids().end() ? gid->second : 0;
            auto power_up = m_model.tile_power_up().find(tile_gid);
            // A tile without a power record counts as powered; only an explicit "down" excludes
            // it.
            if (power_up != m_model.tile_power_up().end() && !power_up->second) continue;
            auto users = m_model.tile_supply_atoms().find({tile_gid, net.m_power_supply});
            if (users == m_model.tile_supply_atoms().end() || users->second.empty()) continue;
            (*enabled_region_supplies)[hssi_region_supply_bit(net.m_pin_power_regions.front(), net.m_power_supply)] =
                true;
            const int region = POWER::region_of_name(tile);
            // The region of a tile name can be negative, and hssi_region_supply_bit raises an
            // internal error for that, hence the test before the bit is set.
            if (region >= 0) (*enabled_region_supplies)[hssi_region_supply_bit(region, net.m_power_supply)] = true;
            // The first live tile settles the net, so beside the pin region only that tile's
            // region is marked.
            break;
        }
    }
}

// A tile's power record decides alone: "up" answers true without looking at atoms, "down" moves on
// to the next tile. Placed atoms count only for tiles without a record. This is looser than
// collect_enabled_region_supplies, which asks for atoms in either case.
bool HSSI_POWER_REGION_COMMIT::power_net_has_enabled_user(const HSSI_POWER_NET& net, int supply) const {
    for (const std::string& tile : net.m_fanout_tiles) {
        auto gid = m_model.tile_gids().find(tile);
        const int tile_gid = gid != m_model.tile_gids().end() ? gid->second : 0;
        auto power_up = m_model.tile_power_up().find(tile_gid);
        if (power_up != m_model.tile_power_up().end()) {
            if (power_up->second) return true;
            continue;
        }
        auto users = m_model.tile_supply_atoms().find({tile_gid, supply});
        if (users != m_model.tile_supply_atoms().end() && !users->second.empty()) return true;
    }
    return false;
}

// Goes from the region to its name, to the locations under that name, to the net named like the
// location. The result is that net's first pin region, which can differ from the region asked for.
// On -1, out_net is left untouched.
int HSSI_POWER_REGION_COMMIT::power_net_of_region(int region, int supply, HSSI_POWER_NET* out_net) const {
    HSSI_ASSERT(region >= 0 && region < DEV_POWER_REGION_MAX);
    auto name = m_model.region_names().find(region);
    if (name == m_model.region_names().end()) return -1;
    auto locations = m_model.tile_region_locations().find(name->second);
    if (locations == m_model.tile_region_locations().end()) return -1;
    for (const FPP_LOCATION* location : locations->second) {
        // Locations that do not carry the supply are passed over; the first one that does decides
        // the answer, even if that answer is -1.
        if (POWER::supply_resources(location, supply).size() != 1) continue;
        const HSSI_POWER_NET* net = m_model.find_power_net(location->name());
        // A location without a record or a record without a pin region names no region to switch.
        if (net == nullptr || net->m_pin_power_regions.empty()) return -1;
        if (out_net != nullptr) *out_net = *net;
        return net->m_pin_power_regions.front();
    }
    return -1;
}

// A region name without a strip entry takes the state of strip 0.
bool HSSI_POWER_REGION_COMMIT::strip_powered_up(const std::string& region_name) const {
    auto strip = m_model.region_strips().find(region_name);
    const int strip_index = strip != m_model.region_strips().end() ? strip->second : 0;
    auto up = m_model.strip_power_up().find(strip_index);
    return up == m_model.strip_power_up().end() || up->second;
}

// Writes 0 mV, meaning switched off, and not -1, meaning unset. The given region is written as
// well as the tiles' regions, since it need not be among them.
void HSSI_POWER_REGION_COMMIT::power_off_net_regions(const HSSI_POWER_NET& net, int supply, int region) {
    m_power.set_region_voltage(supply, region, 0);
    for (const std::string& tile : net.m_fanout_tiles)
        m_power.set_region_voltage(supply, POWER::region_of_name(tile), 0);
}

// A supply goes off only if its enabled bit is clear and, in addition, the net has no enabled user
// or its strip is down. A strip that is down therefore keeps its supply on while the bit is set.
void HSSI_POWER_REGION_COMMIT::power_off_idle_region_supplies(const HSSI_REGION_SUPPLY_SET& enabled_region_supplies) {
    HSSI_ASSERT(enabled_region_supplies.size() == HSSI_REGION_SUPPLY_BITS);
    for (int a = 0; a < DEV_POWER_REGION_MAX; ++a) {
        for (int s = 0; s < DEV_POWER_SUPPLY_COUNT; ++s) {
            HSSI_POWER_NET net;
            // The strip and the enabled bit are looked up under b, the net's pin region, while the
            // switching off starts from a, the region being scanned.
            const int b = power_net_of_region(a, s, &net);
            if (b != -1) {
                auto name = m_model.region_names().find(b);
                // Without a name there is no strip to look up, so the supply is left as it is.
                if (name == m_model.region_names().end() || name->second.empty()) continue;
                const bool strip_up = strip_powered_up(name->second);
                if (!(power_net_has_enabled_user(net, s) && strip_up) &&
                    !enabled_region_supplies[hssi_region_supply_bit(b, s)])
                    power_off_net_regions(net, s, a);
            } else if (s == HSSI_SUPPLY_VCCEHT) {
                const std::string name =
                    DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(static_cast<DEV_POWER_REGION_ENUM>(a));
                // VCCEHT gets a second chance when no location leads to its net: the net is then
                // found by its first pin region. Only regions that belong to a strip qualify.
                if (m_model.region_strips().count(name) == 0) continue;
                const bool strip_up = strip_powered_up(name);
                const HSSI_POWER_NET* v = m_model.find_power_net_by_first_pin_region(a);
                // The search by pin region does not ask for a supply, so a net of another supply
                // can come back and must not be switched off here.
                if (v != nullptr && v->m_power_supply == HSSI_SUPPLY_VCCEHT &&
                    (!power_net_has_enabled_user(*v, HSSI_SUPPLY_VCCEHT) || !strip_up) &&
                    !enabled_region_supplies[hssi_region_supply_bit(a, HSSI_SUPPLY_VCCEHT)])
                    power_off_net_regions(*v, HSSI_SUPPLY_VCCEHT, a);
            }
        }
    }
}

// Uses the model's own set of declared pairs, not the set of placed users passed to the power-off
// step. If that set does not have the full size, no region is changed.
void HSSI_POWER_REGION_COMMIT::reset_undeclared_region_supplies() {
    if (m_model.enabled_region_supplies().size() != HSSI_REGION_SUPPLY_BITS) return;
    for (int r = 0; r < DEV_POWER_REGION_MAX; ++r) {
        bool declared = false;
        for (int s = 0; s < DEV_POWER_SUPPLY_COUNT && !declared; ++s)
            declared = m_model.enabled_region_supplies()[hssi_region_supply_bit(r, s)];
        // A region with no declared supply at all is left alone; clearing applies only to regions
        // for which the device declares something.
        if (!declared) continue;
        for (int s = 0; s < DEV_POWER_SUPPLY_COUNT; ++s) {
            // 0 mV counts as set, so a supply that was switched off but is not declared also ends
            // at -1.
            if (m_power.region_voltage(s, r) >= 0 && !m_model.enabled_region_supplies()[hssi_region_supply_bit(r, s)])
                m_power.set_region_voltage(s, r, -1);
        }
    }
}

// --- ZC, ZD, ZE ---------------------------------------------------------------------------------

bool HSSI_POWER_REGION_COMMIT::power_net_in_use(const HSSI_POWER_NET& net, int supply) const {
    // Without device information there is no hierarchy, and a VCCEHT net is then reported as not
    // in use.
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy =
        m_power.device_info() != nullptr ? m_power.device_info()->get_block_hierarchy_info() : nullptr;
    const auto has_users = [this](int gid, int s) {
        auto users = m_model.tile_supply_atoms().find({gid, s});
        return users != m_model.tile_supply_atoms().end() && !users->second.empty();
    };
    for (const std::string& name : net.m_fanout_tiles) {
        auto found = m_model.tile_gids().find(name);
        const int gid = found != m_model.tile_gids().end() ? found->second : 0;
        if (supply != HSSI_SUPPLY_VCCEHT) {
            // Other supplies look for atoms on the fed tile itself. The tile's power state plays
            // no part, unlike in power_net_has_enabled_user.
            if (has_users(gid, supply)) return true;
            continue;
        }
        // The strip rail is in use where a tile beneath the name (an "mk1" tile, else a ZC tile) has
        // transceiver users.
        if (hierarchy == nullptr) continue;
        std::vector<DEV_GLOBAL_ID> tiles;
        hierarchy->get_sub_block_gids(static_cast<DEV_GLOBAL_ID>(gid), DEV_ELEMENT_MK1_TILE, tiles, true);
        if (tiles.empty())
            hierarchy->get_sub_block_gids(static_cast<DEV_GLOBAL_ID>(gid), DEV_ELEMENT_ZC_TILE, tiles, true);
        for (DEV_GLOBAL_ID tile : tiles) {
            if (has_users(static_cast<int>(tile), HSSI_SUPPLY_VCCT) ||
                has_users(static_cast<int>(tile), HSSI_SUPPLY_VCCR))
                return true;
        }
    }
    return false;
}

// Works on voltage enums in the net records and does not touch the chip database's regions. A
// record of 0 is still open and gets filled; one already filled is only checked, so a repeated run
// must reach the same result.
void HSSI_POWER_REGION_COMMIT::commit_power_net_voltages() {
    for (const auto& [name, net] : m_model.power_net_map()) {
        if (net.m_location == nullptr || net.m_io_bank != nullptr) continue;
        const std::vector<FPP_RESOURCE*> resources = POWER::supply_resources(net.m_location, net.m_power_supply);
        if (resources.empty()) continue;
        HSSI_ASSERT(resources.size() == 1);
        const int voltage = m_power.voltage_of_resource(net.m_power_supply, resources.front());
        const int old_voltage = net.m_voltage;
        if (power_net_in_use(net, net.m_power_supply)) {
            if (old_voltage == 0)
                m_model.set_net_voltage({}, name, voltage);
            else
                HSSI_ASSERT(old_voltage == voltage);
        } else {
            if (old_voltage == 0)
                m_model.set_net_voltage({}, name, DEV_VOLTAGE_0V);
            else
                HSSI_ASSERT(old_voltage == DEV_VOLTAGE_0V);
        }
    }
}
