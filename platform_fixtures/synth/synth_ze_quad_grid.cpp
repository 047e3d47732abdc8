#include "platform_fixtures/synth/synth_ze_quad_grid.h"

#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

void synth_add_ze_quad_grid(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    const auto per_quad = static_cast<size_t>(part.table.channels_per_tile);
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t quad = 0; quad < strip.tiles.size(); ++quad) {
            const DEV_GLOBAL_ID tile = strip.tiles[quad];
            const int y = strip.y0 + static_cast<int>(quad);
            for (size_t c = quad * per_quad; c < (quad + 1) * per_quad && c < strip.channels.size(); ++c)
                strip.channels[c].serdes =
                    dev.add_block(IPKORATOP_YXTOP_WRAP, strip.x, y, static_cast<int>(c - quad * per_quad), tile);
            strip.quad_datapaths.push_back(dev.add_block(ZE_HSSI_PLD_CHNL_DP, strip.x, y, 0, tile));
        }
    }
}
