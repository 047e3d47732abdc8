// The ZC power model: the tile blocks and their tile and auxiliary sub-blocks by design-intent name,
// one power-region location with its voltage resource per (package net, supply) of the rails the
// pins get voltages for, with the power-net records and the tiles' region locations; then the
// supply resources of the transceiver blocks.
#include "power/hssi_power_device_models.h"

#include "power/hssi_fpp_power_supply_zc.h"
#include "power/hssi_power_region_resources.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/dbcm/dbcm_bundle.h"
#include "platform/dbcm/dbcm_device.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>
#include <charconv>

namespace {

// Rows numbered above this name the I/O bank they power.
constexpr int LAST_TILE_ROW_NUMBER = 1560;
// A ZC package net feeds at most this many supplies, one power-region location each.
constexpr size_t NET_SLOTS = 100;
constexpr const char* MK2_RAIL_PREFIXES[] = {"VCCEHT_MK2", "VCCET_MK2", "VCCER_MK2"};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

int supply_of(const std::string& name) {
    DEV_POWER_SUPPLY_ENUM supply{};
    return DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_enum(name, supply) ? static_cast<int>(supply) : -1;
}

// The decimal number of the text; -1 when it is none.
int decimal_of(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 ? value : -1;
}

// The row's number: the decimal after the leading character of string 2 of a four-string row, 0
// otherwise (and for a text that holds no number).
int row_number(const std::vector<std::string>& row) {
    if (row.size() != 4 || row[2].empty()) return 0;
    return std::max(decimal_of(row[2].substr(1)), 0);
}

// The records one package net produces, one per supply it carries, and their location names.
struct NET_SCRATCH {
    std::vector<HSSI_POWER_NET> slots = std::vector<HSSI_POWER_NET>(NET_SLOTS);
    size_t used = 0;
    std::vector<std::string> location_names;
};

}  // namespace

HSSI_POWER_ZC_DEVICE_MODEL::HSSI_POWER_ZC_DEVICE_MODEL(HSSI_FPP_POWER_SUPPLY_ZC& power)
    : m_power(power), m_model(power.model()) {}

void HSSI_POWER_ZC_DEVICE_MODEL::name_tile_blocks(const std::vector<DEV_ELEMENT_ENUM>& tile_types) {
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DYGR_PLACE_INFO* place_info = info->get_place_info();
    const DEV_DIE_INFO* die_info = info->get_die_info();
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = info->get_block_hierarchy_info();
    const DBCM_DEVICE* dbcm_dev = DBCM_BUNDLE_SINGLETON::get_bundle()->get_device();
    for (DEV_ELEMENT_ENUM tile_type : tile_types) {
        for (DEV_GLOBAL_ID gid : place_info->get_place_block_gids(tile_type)) {
            const DEV_ELEMENT_DESC* element_desc = die_info->get_element_desc(gid);
            HSSI_ASSERT(element_desc != NULL);
            const DEV_ELEMENT_ENUM element_enum = element_desc->get_element_enum();
            HSSI_ASSERT(element_enum != DEV_ELEMENT_INVALID);
            if (!die_info->is_global_id_enabled(gid)) continue;
            const DYGR_PLACE_BLOCK* block = place_info->get_place_block(gid);
            const DBCM_INTENT_INSTANCE* instance =
                dbcm_dev != nullptr ? dbcm_dev->get_instance(block->get_x(), block->get_y(), block->get_z()) : nullptr;
            if (instance == nullptr) continue;
            const std::string name = instance->get_name().cname();

            std::vector<DEV_GLOBAL_ID> tiles;
            hierarchy->get_sub_block_gids(
                gid, tile_type == DEV_ELEMENT_MK1_TILE_BLOCK ? DEV_ELEMENT_MK1_TILE : DEV_ELEMENT_ZC_TILE, tiles, true);
            std::stable_sort(tiles.begin(), tiles.end(), [place_info](DEV_GLOBAL_ID a, DEV_GLOBAL_ID b) {
                return place_info->get_place_block(a)->get_y() < place_info->get_place_block(b)->get_y();
            });
            std::vector<DEV_GLOBAL_ID> aux_blocks;
            hierarchy->get_sub_block_gids(gid, DEV_ELEMENT_TILE_AUX, aux_blocks, true);
            if (!tiles.empty()) {
                for (const VSYM& child_symbol : instance->get_intent()->get_child_instance_names()) {
                    const std::string child = child_symbol.cname();
                    DEV_GLOBAL_ID chosen = DEV_ILLEGAL_GLOBAL_ID;
                    if (contains(child, "tile")) {
                        // A child whose number names no tile sub-block names nothing.
                        const size_t underscore = child.rfind('_');
                        const int k = underscore == std::string::npos ? -1 : decimal_of(child.substr(underscore + 1));
                        if (k >= 0 && static_cast<size_t>(k) < tiles.size()) chosen = tiles[static_cast<size_t>(k)];
                    } else if (contains(child, "aux") && !aux_blocks.empty()) {
                        chosen = aux_blocks.front();
                    }
                    if (chosen == DEV_ILLEGAL_GLOBAL_ID) continue;
                    const std::string full_name = name + "/" + child;
                    m_model.name_tile({}, static_cast<int>(chosen), full_name);
                }
            }
            m_model.name_tile({}, static_cast<int>(gid), name);
            hssi_debug_trace("uuid %s to gid %d", name.c_str(), static_cast<int>(gid));
        }
    }
}

namespace {

// One package net of the ZC model. `incomplete` is set when a transceiver row names no tile.
class ZC_NET_MODEL {
public:
    // The key is the device model's, which hands it on.
    ZC_NET_MODEL(HSSI_FPP_POWER_SUPPLY_ZC& power, HSSI_POWER_MODEL::DEVICE_KEY key, const DEV_PKG_INFO& pkg,
                 const std::string& net)
        : m_power(power), m_model(power.model()), m_key(key), m_pkg(pkg), m_net(net),
          m_rail(pkg.get_pkg_net_string_data(net, HSSI_PKG_NET_STRING_NAME)), m_rail_supply(supply_of(m_rail)) {}

    // False when the net ends the model: a transceiver row without a tile.
    bool run() {
        hssi_debug_trace("Power net  %s", m_rail.c_str());
        take_pins();
        if (m_power.pin_voltage_supplies().count(m_scratch.slots[0].m_power_supply) == 0) return true;
        for (const std::vector<std::string>& row :
             m_pkg.get_pkg_net_2d_string_data(m_net, HSSI_PKG_NET_2D_STRING_ROWS)) {
            if (!model_row(row)) {
                m_complete = false;
                break;
            }
        }
        publish();
        return m_complete;
    }

private:
    void take_pins() {
        HSSI_POWER_NET& first = m_scratch.slots[0];
        for (const std::string& pin_name : m_pkg.get_pkg_net_vec_string_data(m_net, HSSI_PKG_NET_VEC_STRING_PINS)) {
            if (first.m_src_pins.empty()) {
                const int supply =
                    m_pkg.get_pin_int_data(m_pkg.get_pin_id_by_string(pin_name), HSSI_PIN_INT_POWER_SUPPLY);
                first.m_power_supply = supply;
                first.m_pin_power_supply = supply;
                for (const char* prefix : MK2_RAIL_PREFIXES) {
                    if (m_rail.rfind(prefix, 0) == 0) m_power.add_pin_voltage_supply(m_key, supply);
                }
            }
            first.m_src_pins.push_back(pin_name);
        }
    }

    // False when the row ends the net's rows.
    bool model_row(const std::vector<std::string>& row) {
        if (row.size() < 2) {
            hssi_debug_trace("Power net  %s: row of %d strings passed over", m_rail.c_str(),
                             static_cast<int>(row.size()));
            return true;
        }
        std::string die_instance = row[0];
        std::string rail = row[1];
        hssi_debug_trace("Power %s %s", rail.c_str(), die_instance.c_str());
        size_t suffix = rail.find("_1");
        if (suffix == std::string::npos) suffix = rail.find("_4");
        if (suffix != std::string::npos) {
            if (!contains(rail, "VCCEHT")) {
                // The letter after "_1" or "_4" names the tile: C the first, D the second, ...
                const char letter = suffix + 2 < rail.size() ? rail[suffix + 2] : '\0';
                if (letter < 'C' || letter > 'Z') {
                    hssi_debug_trace("Power %s %s: no tile letter after the rail's tile suffix", row[1].c_str(),
                                     row[0].c_str());
                    return true;
                }
                die_instance += "/xhssi_tile_" + std::to_string(letter - 'C');
            }
            rail = rail.substr(0, suffix == 0 ? 0 : suffix - 1);
        } else if (contains(rail, "_HSSIAUX")) {
            for (const auto& [tile_name, gid] : m_model.tile_gids()) {
                if (contains(tile_name, die_instance.c_str()) && contains(tile_name, "aux")) {
                    die_instance = tile_name;
                    break;
                }
            }
        }
        const int rail_supply = supply_of(rail);
        int supply = rail_supply;
        if (supply < 0) return true;
        if ((supply == HSSI_SUPPLY_VCCT || supply == HSSI_SUPPLY_VCCR) && !contains(die_instance, "/xhssi"))
            return false;

        FPP_LOCATION* io_bank = nullptr;
        const int number = row_number(row);
        if (number > LAST_TILE_ROW_NUMBER) {
            io_bank = find_io_bank(row[3]);
            hssi_debug_trace(io_bank != nullptr ? "Found io bank %s" : "Not Found io bank %s", row[3].c_str());
        }
        if (number <= LAST_TILE_ROW_NUMBER) {
            if (m_power.pin_voltage_supplies().count(supply) == 0) return true;
        } else {
            if (m_power.pin_voltage_supplies().count(m_rail_supply) == 0) return true;
            supply = m_rail_supply;
        }
        if (contains(m_rail, "1C") && !contains(die_instance, "hssi_0_0")) return true;
        if (m_model.tile_gids().count(die_instance) == 0 && io_bank == nullptr) return true;

        HSSI_POWER_NET* slot = slot_of(supply, rail_supply);
        m_model.add_modelled_supply(m_key, supply);
        slot->m_power_supply = supply;
        slot->m_io_bank = io_bank;
        slot->m_fanout_tiles.push_back(die_instance);
        m_model.add_tile_region_location(m_key, die_instance, slot->m_location);
        return true;
    }

    // The first "IO_BANK" location of the name; null when none.
    FPP_LOCATION* find_io_bank(const std::string& name) const {
        if (m_power.fpp_device() == nullptr) return nullptr;
        const FPP_SYMBOL io_bank = FPP_SYMBOL::use("IO_BANK");
        for (FPP_LOCATION* location : m_power.fpp_device()->get_locations()) {
            if (location->name() == name && location->type() == io_bank) return location;
        }
        return nullptr;
    }

    // The slot of the supply, or a new one on a new location carrying the rail's resource.
    HSSI_POWER_NET* slot_of(int supply, int rail_supply) {
        for (size_t i = 0; i < m_scratch.used; ++i) {
            if (m_scratch.slots[i].m_power_supply == supply) return &m_scratch.slots[i];
        }
        if (m_scratch.used == NET_SLOTS) {
            HSSI_INTERNAL_ERROR(hssi_format_to_string("number of supplies on net %s exceeds %d", m_net.c_str(),
                                                      static_cast<int>(NET_SLOTS))
                                    .c_str());
        }
        const std::string location_name =
            m_scratch.location_names.empty()
                ? m_rail
                : hssi_format_to_string("%s_%d", m_rail.c_str(), static_cast<int>(m_scratch.location_names.size()));
        m_scratch.location_names.push_back(location_name);
        HSSI_POWER_REGION_RESOURCES resources(m_power);
        FPP_LOCATION* location = resources.power_region_location(location_name);
        resources.region_supply_resource(rail_supply, location);
        HSSI_POWER_NET* slot = &m_scratch.slots[m_scratch.used++];
        slot->m_location = location;
        return slot;
    }

    // Every record of the net names the net's pins; a later record carries its own supply as the
    // pins' supply.
    void publish() {
        const HSSI_POWER_NET& first = m_scratch.slots[0];
        for (size_t i = 0; i < m_scratch.used; ++i) {
            HSSI_POWER_NET& record = m_scratch.slots[i];
            if (i > 0) {
                record.m_src_pins = first.m_src_pins;
                record.m_pin_power_regions = first.m_pin_power_regions;
                record.m_pin_power_supply = record.m_power_supply;
            }
            m_model.set_power_net(m_key, m_scratch.location_names[i], record);
        }
    }

    HSSI_FPP_POWER_SUPPLY_ZC& m_power;
    HSSI_POWER_MODEL& m_model;
    const HSSI_POWER_MODEL::DEVICE_KEY m_key;
    const DEV_PKG_INFO& m_pkg;
    const std::string& m_net;
    const std::string m_rail;
    const int m_rail_supply;
    NET_SCRATCH m_scratch;
    bool m_complete = true;
};

}  // namespace

bool HSSI_POWER_ZC_DEVICE_MODEL::build() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY::create_device");
    m_model.reset({});
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    // A part without transceivers has no device information and no rails to model.
    if (info == nullptr) return true;
    for (int supply : {HSSI_SUPPLY_VCCT, HSSI_SUPPLY_VCCR, HSSI_SUPPLY_VCCEHT}) m_model.add_modelled_supply({}, supply);
    std::vector<DEV_ELEMENT_ENUM> tile_types;
    if (m_power.device_data() != nullptr) {
        for (DEV_ELEMENT_ENUM tile_type : m_power.device_data()->tile_element_types()) tile_types.push_back(tile_type);
    }
    name_tile_blocks(tile_types);

    bool complete = true;
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr) {
        for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
            if (!ZC_NET_MODEL(m_power, {}, *pkg, net).run()) complete = false;
        }
    }

    HSSI_POWER_REGION_RESOURCES(m_power).share_region_resources_with_blocks();

    hssi_debug_trace("===================");
    m_power.report_power_nets();
    hssi_debug_trace("===================");
    // A transceiver rail that reaches no tile leaves the voltages unknowable: no power net is modelled.
    if (!complete) m_model.clear_power_nets({});
    return true;
}
