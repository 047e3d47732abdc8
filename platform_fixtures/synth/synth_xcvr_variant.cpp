#include "platform_fixtures/synth/synth_xcvr_variant.h"

#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pkg_short.h"

#include <string>
#include <utility>

namespace {

constexpr int PART_TRAIT_PKG_SHORT = 49;
// The Y4420C tiles of the package short, apart from the strips' columns and rows.
constexpr std::pair<int, int> U20_XY = {1000, 0};
constexpr std::pair<int, int> U22_XY = {1000, 1};

}  // namespace

void synth_set_xcvr_variant(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_VARIANT& variant) {
    const auto part_enum = static_cast<DEV_PART_ENUM>(part.shape.part);
    if (!variant.tile_name.empty()) part.device_data.m_part_tile_names[part_enum] = variant.tile_name;

    bool pkg_short = false;
    for (int trait : variant.part_traits) pkg_short = pkg_short || trait == PART_TRAIT_PKG_SHORT;
    if (pkg_short) synth_add_pkg_short(part, U20_XY, U22_XY);

    const DEV_PART_RECORD* found_part = dev_part_manager_find_part(part_enum);
    if (found_part != nullptr) {
        DEV_PART_RECORD record = *found_part;
        record.sip_tile = variant.sip_tile;
        record.marketing_speed = variant.speed_grade;
        record.traits.insert(variant.part_traits.begin(), variant.part_traits.end());
        for (const auto& [kind, count] : variant.device_resources) record.resource_counts[kind] = count;
        dev_part_manager_add_part(record);
    }
    const auto device_enum = static_cast<DEV_DEVICE_ENUM>(part.shape.part);
    const DEV_DEVICE_RECORD* found_device = dev_part_manager_find_device(device_enum);
    if (found_device != nullptr && !variant.device_traits.empty()) {
        DEV_DEVICE_RECORD record = *found_device;
        record.traits.insert(variant.device_traits.begin(), variant.device_traits.end());
        dev_part_manager_add_device(record);
    }
}

void synth_add_xcvr_variant_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    const DEV_PART_RECORD* record = dev_part_manager_find_part(static_cast<DEV_PART_ENUM>(part.shape.part));
    if (record == nullptr || record->traits.count(PART_TRAIT_PKG_SHORT) == 0) return;
    for (const auto& [bank, xy] : {std::pair{"U20_VQT", U20_XY}, std::pair{"U22_VQT", U22_XY}}) {
        const std::string tile = std::string(bank).substr(0, 3);
        FPP_LOCATION* cluster = device.create_location(FPP_SYMBOL::use("HSSI_Y4420C_CLUSTER"), tile + "_cluster");
        cluster->set_exact_coordinate(xy.first, xy.second, 0);
        FPP_LOCATION* block = device.create_location(FPP_SYMBOL::use("HSSI_Y4420C"), tile + "_y4420c");
        block->set_exact_coordinate(xy.first, xy.second, 0);
        cluster->add_child(block);
        // Each shorted pad's I/O cluster drives the tile's reference-clock input of its side.
        for (const char* port : {"I_REFCLK_INP_4_X0Y0", "I_REFCLK_INN_4_X0Y0"}) {
            FPP_LOCATION* io = device.create_location(FPP_SYMBOL::use("IO_CLUSTER"), tile + "_" + port);
            io->set_exact_coordinate(xy.first, xy.second, 0);
            cluster->add_child(io);
            FPP_RR_NODE* out = FPP_RR_NODE::create(io, FPP_SYMBOL::use("OPORT_BUFFEROUT"), false, false);
            out->add_fanout(FPP_RR_NODE::create(block, FPP_SYMBOL::use(port), false, false));
        }
        device.create_location(FPP_SYMBOL::use("IO_BANK"), bank)->set_exact_coordinate(xy.first, xy.second, 0);
    }
}
