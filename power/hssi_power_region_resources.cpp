// Power regions become placer locations carrying one multi-valued voltage resource per supply; the
// blocks a region feeds share that resource object, so every cell placed in them competes for one
// voltage, and cluster locations inherit the resources of their children.
#include "power/hssi_power_region_resources.h"

#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_module_base.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>

namespace {

using POWER = HSSI_FPP_POWER_SUPPLY;

}  // namespace

HSSI_POWER_REGION_RESOURCES::HSSI_POWER_REGION_RESOURCES(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

// Searches by name before creating, so nets that use the same name share one location and its
// resources.
FPP_LOCATION* HSSI_POWER_REGION_RESOURCES::power_region_location(const std::string& name) {
    for (FPP_LOCATION* location : m_power.fpp_device()->get_locations(m_model.power_region_symbol())) {
        if (location->name() == name) return location;
    }
    FPP_LOCATION* location = m_power.module()->create_location(m_model.power_region_symbol(), name);
    location->set_exact_coordinate(0, 0, 0);
    return location;
}

// The returned resource is the one object that blocks and clusters later share by pointer. Calling
// again for the same location and supply returns it instead of making a second, which keeps the
// rule of one resource per supply that the asserts in both classes check.
FPP_RESOURCE* HSSI_POWER_REGION_RESOURCES::region_supply_resource(int supply, FPP_LOCATION* location) {
    HSSI_ASSERT(location != NULL);
    const std::vector<FPP_RESOURCE*> resources = POWER::supply_resources(location, supply);
    FPP_RESOURCE* resource = nullptr;
    if (resources.empty()) {
        hssi_debug_trace("Setup voltage %d", supply);
        std::vector<FPP_SYMBOL> values;
        // The values are symbols of voltage enums, not of mV. The commit after placement reads the
        // chosen value back as an enum and converts it to mV itself.
        for (int mv : m_power.valid_voltages_mv(supply))
            values.push_back(POWER::voltage_symbol(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv)));
        resource = FPP_RESOURCE::create_multivalue(POWER::supply_symbol(supply), values, 1);
        // The creating location passes true here; the blocks and clusters that take the same
        // resource pass false.
        location->add_resource(resource, true);
    } else {
        HSSI_ASSERT(resources.size() == 1);
        resource = resources.front();
    }
    // Recorded for a found resource too. The overlap report in add_block_supply_resources uses
    // this link to get from a block's resource back to its region locations.
    m_model.add_resource_location({}, resource, location);
    return resource;
}

// Goes from the block to its tile, to the region locations under the tile's name, and hands their
// resources to the block. Those resources must exist by then: a region location without one for
// the supply is skipped, and the block gets nothing from it.
void HSSI_POWER_REGION_RESOURCES::add_block_supply_resources(int block_gid, const DEV_ELEMENT_DESC* element) {
    const DEV_ELEMENT_ENUM element_enum = element->get_element_enum();
    // The PCI Express hard IP draws on no region resource.
    if (element_enum == DEV_ELEMENT_PCIE_HIP) return;
    FPP_LOCATION* block_location = m_power.fpp_device()->get_location_by_payload(block_gid);
    // A block without a placer location, or outside any tile, cannot take a resource.
    if (block_location == nullptr) return;
    const int tile = m_power.tile_of_gid(block_gid);
    if (tile == -1) return;
    const std::string& tile_name = m_model.tile_names().at(tile);
    // Each row is a pair, of which only the first number, the supply, is used here.
    for (const std::vector<int>& power_supply_pair : element->get_2d_int_data(HSSI_ELEMENT_2D_INT_SUPPLY_ROWS)) {
        HSSI_ASSERT(power_supply_pair.size() == 2);
        const int supply = power_supply_pair[0];
        if (m_model.modelled_supplies().count(supply) == 0) continue;
        auto region_locations = m_model.tile_region_locations().find(tile_name);
        if (region_locations == m_model.tile_region_locations().end()) {
            if (m_model.note_tile_without_source({}, tile))
                hssi_debug_trace("gid %d %s has no power supply source", tile, tile_name.c_str());
            continue;
        }
        for (FPP_LOCATION* region_location : region_locations->second) {
            const std::vector<FPP_RESOURCE*> resources = POWER::supply_resources(region_location, supply);
            if (resources.empty()) continue;
            HSSI_ASSERT(resources.size() == 1);
            // Read again for each region location, so a resource added in an earlier turn is seen.
            // If regions A and B both feed the block's VCCR, A's resource is added and B's turn
            // finds it and takes the overlap branch.
            const std::vector<FPP_RESOURCE*> block_resources = POWER::supply_resources(block_location, supply);
            if (block_resources.empty()) {
                block_location->add_resource(resources.front(), false);
            } else {
                // Fed by two regions for one supply: the block keeps its first region's resource.
                for (FPP_LOCATION* other : m_model.resource_locations(block_resources.front())) {
                    if (!m_model.note_overlap({}, other)) continue;
                    hssi_debug_trace("%s and %s has overlap power supply region", region_location->cname(),
                                     other->cname());
                }
            }
            // Runs after an overlap too, so the model lists the block under each region that feeds
            // it, although the block carries only the first region's resource.
            m_model.add_block_supply({}, element_enum, supply, region_location, block_location);
        }
    }
}

void HSSI_POWER_REGION_RESOURCES::share_region_resources_with_blocks() {
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    const DEV_BASIC_INFO* basic_info = info->get_basic_info();
    const DEV_DIE_INFO* die_info = info->get_die_info();
    for (DEV_ELEMENT_ENUM element : info->section_element_set(HSSI_SECTION_TRANSCEIVER)) {
        const DEV_ELEMENT_DESC* element_desc =
            basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
        // An element the device does not describe, or a device without basic information, yields
        // no blocks.
        if (element_desc == nullptr) continue;
        for (DEV_GLOBAL_ID gid : die_info->get_global_ids(element_desc)) {
            if (die_info->is_global_id_enabled(gid)) add_block_supply_resources(static_cast<int>(gid), element_desc);
        }
    }
    // Has to come last: clusters copy what their children hold, and before the loop above the
    // blocks have not received their share.
    propagate_cluster_resources();
}

void HSSI_POWER_REGION_RESOURCES::propagate_cluster_resources() {
    for (const HINF_CLUSTER_RECORD& cluster : m_power.device_data()->get_cluster_infos()) {
        const FPP_SYMBOL cluster_symbol = m_power.symbol_table()->cluster_type_symbol(cluster.m_cluster_type);
        // A cluster type without a symbol has no placer locations to look up.
        if (cluster_symbol == FPP_SYMBOL::NULL_VALUE) continue;
        for (FPP_LOCATION* cluster_location : m_power.fpp_device()->get_locations(cluster_symbol)) {
            for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
                if (!m_model.used_supplies().test(static_cast<size_t>(supply))) continue;
                const std::vector<FPP_LOCATION*>& children = cluster_location->get_children();
                // The first child that carries the supply stands for the whole cluster. With
                // children holding nothing, R1 and R2, the cluster takes R1 and never looks at R2.
                auto child = std::find_if(children.begin(), children.end(), [&](const FPP_LOCATION* c) {
                    return !POWER::supply_resources(c, supply).empty();
                });
                if (child == children.end()) continue;
                for (FPP_RESOURCE* resource : POWER::supply_resources(*child, supply))
                    cluster_location->add_resource(resource, false);
            }
        }
    }
}
