#include "platform_fixtures/synth/synth_ze_quad_grid.h"

#include "platform/dev/dev_die_info_testing.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

namespace {

// A block of the type's implementation without the routing elements of its ports: the rules read these
// blocks' coordinates only, and ports that no route reaches would change what the device model makes of
// the type's ports (a datapath output that feeds nothing is no one-to-one link of a channel any more).
DEV_GLOBAL_ID place_unrouted(SYNTH_DEVICE& dev, DEV_ELEMENT_ENUM element, int x, int y, int z, DEV_GLOBAL_ID parent) {
    const DYGR_BLK_TYPE_INFO* type = dev.place_info().get_block_type_info(element);
    const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
        type != nullptr && !type->get_physical_implementation_list().empty()
            ? type->get_physical_implementation_list().front()
            : nullptr;
    const DEV_GLOBAL_ID gid = dev_die_info_add_global_id(dev.die_info(), element);
    dygr_place_info_add_place_block(dev.place_info(), gid, element, implementation, x, y, z, parent);
    return gid;
}

}  // namespace

void synth_add_ze_quad_grid(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    const auto per_quad = static_cast<size_t>(part.table.channels_per_tile);
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t quad = 0; quad < strip.tiles.size(); ++quad) {
            const DEV_GLOBAL_ID tile = strip.tiles[quad];
            const int y = strip.y0 + static_cast<int>(quad);
            for (size_t c = quad * per_quad; c < (quad + 1) * per_quad && c < strip.channels.size(); ++c)
                strip.channels[c].serdes =
                    place_unrouted(dev, IPKORATOP_YXTOP_WRAP, strip.x, y, static_cast<int>(c - quad * per_quad), tile);
            strip.quad_datapaths.push_back(place_unrouted(dev, ZE_HSSI_PLD_CHNL_DP, strip.x, y, 0, tile));
        }
    }
}
