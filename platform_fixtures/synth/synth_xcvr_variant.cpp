/*
 * Applies a variant to a generated part in two separate passes. The first edits the device data
 * and the registered part and device records; the second builds placer locations in an FPP_DEVICE
 * for a part with two Y4420C tiles. They share only the part: the second pass reads its tile ids
 * and die info, not the variant, so the tiles must already be placed when it runs.
 */
#include "platform_fixtures/synth/synth_xcvr_variant.h"

#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <string>
#include <utility>

using namespace synth_xcvr;

// The lookups return const records, so each is copied, changed and added back under the same enum.
// Traits are merged into those already there and resource counts are replaced kind by kind, but
// the SiP tile and speed grade are overwritten even when the variant leaves them at 0. A part or
// device with no record is passed over.
void synth_set_xcvr_variant(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_VARIANT& variant) {
    const auto part_enum = static_cast<DEV_PART_ENUM>(part.shape.part);
    if (!variant.tile_name.empty()) part.device_data.m_part_tile_names[part_enum] = variant.tile_name;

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
    // Traits are all that changes in the device record, so without any there is nothing to write
    // back.
    if (found_device != nullptr && !variant.device_traits.empty()) {
        DEV_DEVICE_RECORD record = *found_device;
        record.traits.insert(variant.device_traits.begin(), variant.device_traits.end());
        dev_part_manager_add_device(record);
    }
}

void synth_add_xcvr_variant_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    // Both tiles are indexed below, so a part with fewer gets no locations at all.
    if (part.y4420c_tiles.size() < 2) return;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const PCC_DIE_GID_INFO gids(&part.device.die_info());
    const auto place = [&](FPP_LOCATION* location, DEV_GLOBAL_ID gid) {
        const PCC_GID_COORDINATES at = gids.coordinates_of(gid);
        location->set_exact_coordinate(at.x, at.y, at.z);
        return location;
    };
    const std::pair<const char*, DEV_GLOBAL_ID> banks[] = {{"U20_VQT", part.y4420c_tiles[0]},
                                                           {"U22_VQT", part.y4420c_tiles[1]}};
    for (const auto& [bank, tile] : banks) {
        // The first three characters keep the two banks' location names apart: "U20_VQT" gives
        // "U20_cluster" and "U20_I_REFCLK_INP_4_X0Y0".
        const std::string prefix = std::string(bank).substr(0, 3);
        FPP_LOCATION* cluster =
            place(device.create_location(FPP_SYMBOL::use("HSSI_Y4420C_CLUSTER"), prefix + "_cluster"), tile);
        // The tile's own location, by its id, so that the transceiver module's device finds it here.
        FPP_LOCATION* block =
            place(device.create_location(translator.element_to_symbol(Y4420C), gids.name_of(tile)), tile);
        block->set_payload(tile);
        cluster->add_child(block);
        // Each shorted pad's I/O cluster drives the tile's reference-clock input of its side.
        for (const uint32_t port : {IPORT_Y4420C_REFCLK_INP_4, IPORT_Y4420C_REFCLK_INN_4}) {
            const FPP_SYMBOL port_symbol = translator.iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(port), 0);
            FPP_LOCATION* io =
                place(device.create_location(FPP_SYMBOL::use("IO_CLUSTER"), prefix + "_" + port_symbol.cname()), tile);
            cluster->add_child(io);
            const DEV_GLOBAL_ID re = part.device.iport_re(tile, port);
            // The input node carries the routing element's id and name, which tie it to the device
            // model; the driving node on the I/O cluster has neither.
            FPP_RR_NODE* input = FPP_RR_NODE::create(block, port_symbol, false, true);
            input->set_payload(re);
            input->set_name(gids.name_of(re));
            FPP_RR_NODE::create(io, FPP_SYMBOL::use("OPORT_BUFFEROUT"), false, false)->add_fanout(input);
        }
        place(device.create_location(FPP_SYMBOL::use("IO_BANK"), bank), tile);
    }
}
