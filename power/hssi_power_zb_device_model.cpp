// The ZB power model: the transceiver tiles with their design-intent names, the two strip regions,
// and one power-region location with its voltage resource per (package net, supply), with the
// power-net records, the tiles' region locations and the region-by-supply bits; then the supply
// resources of the transceiver blocks.
#include "power/hssi_power_device_models.h"

#include "power/hssi_fpp_power_supply.h"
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
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"

#include <array>
#include <set>

namespace {

// Tiles are named in this order, type by type. All three types feed the same set of strips, so a
// strip shared by several types counts once.
constexpr DEV_ELEMENT_ENUM ZB_TILE_TYPES[] = {DEV_ELEMENT_ZB_TILE, DEV_ELEMENT_ZB_TILE_B, DEV_ELEMENT_ZB_TILE_C};
// The order matters: name_zb_strip_regions pairs these entries with the strips in ascending order.
constexpr DEV_POWER_REGION_ENUM STRIP_REGIONS[] = {HSSI_POWER_REGION_LEFT_STRIP, HSSI_POWER_REGION_RIGHT_STRIP};
// A ZB package net feeds at most this many supplies, one power-region location each.
constexpr size_t NET_SLOTS = 5;

// A row with one of these supplies ends the reading of its package net, so the rows after it are
// dropped as well.
bool ends_net_rows(int supply) {
    return supply == HSSI_SUPPLY_0 || supply == HSSI_SUPPLY_1 || supply == HSSI_SUPPLY_85;
}

// The records one package net produces, one per supply it carries, and their location names.
struct NET_SCRATCH {
    // Slot 0 does double duty: it collects the net's pins before any supply is known, then becomes
    // the record of the first supply accepted. It can therefore hold pins while used is still 0.
    std::array<HSSI_POWER_NET, NET_SLOTS> slots;
    size_t used = 0;
    // Grows in step with used, so entry i is the location name of slots[i].
    std::vector<std::string> location_names;
};

using POWER = HSSI_FPP_POWER_SUPPLY;

}  // namespace

HSSI_POWER_ZB_DEVICE_MODEL::HSSI_POWER_ZB_DEVICE_MODEL(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

// The steps depend on their order. Tiles must be named before the package nets are read, because a
// net row whose tile name is not in the model is skipped. Sharing with the blocks comes last, once
// the nets have created their region resources. Without a device or package info the net loop is
// passed over and the result is still true.
bool HSSI_POWER_ZB_DEVICE_MODEL::build() {
    GEN_PROFILER profiler("HSSI", "HSSI_POWER_ZB_DEVICE_MODEL::create_device");
    m_model.reset({});
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    // A part without transceivers has no device information and no rails to model.
    if (info == nullptr) return true;
    name_zb_strip_regions(name_zb_tiles());
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr) {
        for (const std::string& net : pkg->get_list_of_pkg_net_names()) model_zb_package_net(*pkg, net);
    }
    HSSI_POWER_REGION_RESOURCES(m_power).share_region_resources_with_blocks();
    return true;
}

// Returns the strips of the enabled tiles. The set drops duplicates and sorts them, which the left
// and right assignment relies on.
std::set<int> HSSI_POWER_ZB_DEVICE_MODEL::name_zb_tiles() {
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DYGR_PLACE_INFO* place_info = info->get_place_info();
    const DEV_DIE_INFO* die_info = info->get_die_info();
    const DBCM_DEVICE* dbcm_dev = DBCM_BUNDLE_SINGLETON::get_bundle()->get_device();
    std::set<int> strips;
    for (DEV_ELEMENT_ENUM tile_type : ZB_TILE_TYPES) {
        for (DEV_GLOBAL_ID hssi_tile_gid : place_info->get_place_block_gids(tile_type)) {
            HSSI_ASSERT(hssi_tile_gid != DEV_ILLEGAL_GLOBAL_ID);
            const DEV_ELEMENT_DESC* element_desc = die_info->get_element_desc(hssi_tile_gid);
            HSSI_ASSERT(element_desc != NULL);
            const DEV_ELEMENT_ENUM element_enum = element_desc->get_element_enum();
            HSSI_ASSERT(element_enum != DEV_ELEMENT_INVALID);
            // A disabled tile gets no name and adds no strip, so package rows that mention it find
            // no tile later.
            if (!die_info->is_global_id_enabled(hssi_tile_gid)) continue;
            const DYGR_PLACE_BLOCK* block = place_info->get_place_block(hssi_tile_gid);
            const int x = block->get_x();
            const int y = block->get_y();
            const int z = block->get_z();
            HSSI_ASSERT(dbcm_dev != NULL);
            HSSI_ASSERT(dbcm_dev->instance_exists(x, y, z));
            const std::string name = dbcm_dev->get_instance(x, y, z)->get_name().cname();
            const auto gid = static_cast<int>(hssi_tile_gid);
            m_model.name_tile({}, gid, name);
            strips.insert(m_power.strip_of_gid(gid));
        }
    }
    return strips;
}

void HSSI_POWER_ZB_DEVICE_MODEL::name_zb_strip_regions(const std::set<int>& strips) {
    // The lower strip is the left strip region, the higher one the right; a ZB part has no further
    // strip.
    auto strip = strips.begin();
    // With strips {2, 7} the left region gets 2 and the right 7; with {7} alone, 7 becomes the
    // left and the right region is not set.
    for (DEV_POWER_REGION_ENUM region : STRIP_REGIONS) {
        if (strip == strips.end()) break;
        m_model.set_region_strip({}, DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(region), *strip++);
    }
}

void HSSI_POWER_ZB_DEVICE_MODEL::model_zb_package_net(const DEV_PKG_INFO& pkg, const std::string& net) {
    const std::string& base_name = pkg.get_pkg_net_string_data(net, HSSI_PKG_NET_STRING_NAME);
    NET_SCRATCH scratch;
    HSSI_POWER_NET& first = scratch.slots[0];
    for (const std::string& pin_name : pkg.get_pkg_net_vec_string_data(net, HSSI_PKG_NET_VEC_STRING_PINS)) {
        const int pin = pkg.get_pin_id_by_string(pin_name);
        // Only the first pin sets the pins' supply: the list is empty just until the push below.
        if (first.m_src_pins.empty()) first.m_pin_power_supply = pkg.get_pin_int_data(pin, HSSI_PIN_INT_POWER_SUPPLY);
        first.m_src_pins.push_back(pin_name);
        // Kept parallel to m_src_pins, one region per pin in the same order.
        first.m_pin_power_regions.push_back(pkg.get_pin_int_data(pin, HSSI_PIN_INT_POWER_REGION));
    }
    for (const std::vector<std::string>& row : pkg.get_pkg_net_2d_string_data(net, HSSI_PKG_NET_2D_STRING_ROWS)) {
        HSSI_ASSERT(row.size() >= 2);
        const std::string& tile_name = row[0];
        const int region = POWER::region_of_name(tile_name);
        if (region == 0) continue;
        const int supply = POWER::supply_of_name(row[1]);
        if (supply < 0) continue;
        // This test follows the region and supply checks, so a row without a known region cannot
        // end the net. It precedes the tile check, so a row for an unnamed tile can.
        if (ends_net_rows(supply)) break;
        if (m_model.tile_gids().count(tile_name) == 0) continue;
        const size_t bit = hssi_region_supply_bit(region, supply);
        m_model.set_region_name({}, region, tile_name);

        HSSI_POWER_NET* slot = nullptr;
        // Rows with the same supply share one slot and one location. Rows (T1, A), (T2, A), (T1,
        // B) give slot 0 with tiles T1 and T2, and slot 1 with T1.
        for (size_t i = 0; i < scratch.used; ++i) {
            if (scratch.slots[i].m_power_supply != supply) continue;
            slot = &scratch.slots[i];
            break;
        }
        FPP_LOCATION* location = slot != nullptr ? slot->m_location : nullptr;
        if (slot == nullptr) {
            // Slots run from 0 to 4, so a sixth distinct supply is reported here, before used
            // serves as an index.
            if (scratch.used == NET_SLOTS) {
                HSSI_INTERNAL_ERROR(hssi_format_to_string("Device data fault: package net %s carries more than "
                                                          "%d power supplies",
                                                          net.c_str(), static_cast<int>(NET_SLOTS))
                                        .c_str());
            }
            // The first location takes the bare base name and later ones add their slot index: N,
            // N_1, N_2.
            const std::string location_name =
                scratch.location_names.empty() ? base_name
                                               : hssi_format_to_string("%s_%d", base_name.c_str(),
                                                                       static_cast<int>(scratch.location_names.size()));
            scratch.location_names.push_back(location_name);
            HSSI_POWER_REGION_RESOURCES resources(m_power);
            location = resources.power_region_location(location_name);
            hssi_debug_trace("DEv supply %s", row[1].c_str());
            resources.region_supply_resource(supply, location);
            slot = &scratch.slots[scratch.used++];
        }
        m_model.add_modelled_supply({}, supply);
        slot->m_location = location;
        slot->m_power_supply = supply;
        slot->m_fanout_tiles.push_back(tile_name);
        m_model.add_tile_region_location({}, tile_name, location);
        m_model.enable_region_supply({}, bit);
    }
    // Every record of the net names the net's pins; a later record carries its own supply as the
    // pins' supply.
    for (size_t i = 0; i < scratch.used; ++i) {
        // Slot 0 keeps the supply read from its first pin, which may differ from the supply of its
        // rows. A net with no accepted row has used at 0 and publishes nothing, though its pins
        // were read.
        HSSI_POWER_NET& record = scratch.slots[i];
        if (i > 0) {
            record.m_src_pins = first.m_src_pins;
            record.m_pin_power_regions = first.m_pin_power_regions;
            record.m_pin_power_supply = record.m_power_supply;
        }
        m_model.set_power_net({}, scratch.location_names[i], record);
    }
}
