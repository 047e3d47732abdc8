/*
 * Builds the path from each strip's reference clock to its LC PLLs, an enable element fanning out
 * to down multiplexers, and one table for the whole part of the multiplexers too far from a quad.
 * The path starts at what the divider's output already drives, so the strip's reference-clock
 * routing has to exist before synth_add_ze_clkrx_muxes runs.
 */
#include "platform_fixtures/synth/synth_ze_clkrx.h"

#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/dygr/dygr_route_info_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The quads of a shoreline and the down multiplexers of a tile, as the device data's distance table counts
// them.
constexpr int SHORELINE_QUADS = 4;
constexpr int TILE_MUXES = 6;
// The quad of the shoreline whose reference-clock pin a strip's is.
constexpr int REFCLK_PIN_QUAD = 0;

// The routing element the strip's divider drives its reference clock into.
DEV_GLOBAL_ID refclk_line(const SYNTH_DEVICE& dev, const SYNTH_XCVR_STRIP& strip) {
    const DYGR_ROUTE_ELEMENT* out =
        dev.route_info().get_route_element(dev.oport_re(strip.refclk_divider, OPORT_REFCLK_CORE));
    // Takes the first element the output drives; an output without an RE or without fanout gives
    // the illegal id, on which the caller passes over the strip.
    return out != nullptr && out->get_fanout_size() != 0 ? out->get_fanout(0) : DEV_ILLEGAL_GLOBAL_ID;
}

}  // namespace

std::string synth_ze_refclk_pad_location(const SYNTH_XCVR_STRIP& strip) {
    // Strip 3 gives "hssi_1_0_1": second strip of its shoreline, quad 0, right side.
    return "hssi_" + std::to_string(strip.index / 2) + "_" + std::to_string(REFCLK_PIN_QUAD) + "_" +
           std::to_string(strip.index % 2);
}

void synth_add_ze_clkrx_muxes(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    dev.define_re_element(ZE_CLKRX_DN_MUX_RE, synth::RE_TYPE_PERIPH_B);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const DEV_GLOBAL_ID line = refclk_line(dev, strip);
        if (line == DEV_ILLEGAL_GLOBAL_ID) continue;
        const DYGR_PLACE_BLOCK* divider = dev.place_info().get_place_block(strip.refclk_divider);
        const std::string name = dev.die_info().get_name(strip.refclk_divider) + "_CLKRX_";
        const int x = divider->get_x();
        const int y = divider->get_y();
        const DEV_GLOBAL_ID enable = dev.add_re(ZE_CLKRX_DN_MUX_RE, x, y);
        dev_die_info_set_name(dev.die_info(), enable, name + "I_BUF_EN");
        dev.connect(line, enable);
        const int quads = static_cast<int>(strip.tiles.size());
        std::vector<DEV_GLOBAL_ID> muxes;
        for (int m = 0; m < std::min(quads, TILE_MUXES); ++m) {
            const DEV_GLOBAL_ID mux = dev.add_re(ZE_CLKRX_DN_MUX_RE, x, y);
            // The enable and the multiplexers share type, x and y, so z and the name tell them
            // apart.
            dygr_route_info_set_route_element_z(dev.route_info(), mux, m + 1);
            dev_die_info_set_name(dev.die_info(), mux, name + "DN_MUX" + std::to_string(m));
            dev.connect(enable, mux);
            muxes.push_back(mux);
        }
        for (const DEV_GLOBAL_ID pll : strip.lc_plls) {
            // The PLL's row above the strip's base is taken as its quad. With two multiplexers, a
            // PLL at y0 + 3 is clamped to muxes[1], so a strip with PLLs needs at least one tile.
            const int quad = dev.place_info().get_place_block(pll)->get_y() - strip.y0;
            const DEV_GLOBAL_ID mux = muxes[static_cast<size_t>(std::min(quad, static_cast<int>(muxes.size()) - 1))];
            dev.connect(mux, dev.iport_re(pll, IPORT_PLL_REFCLK));
        }
    }
    HINF_CLKRX_DISTANCE_RECORD record{ZE_CLKRX_DN_MUX_RE, "CLKRX_DN_MUX", {}};
    // The table has a row of six per quad. At a reach of 3, quad 0 loses multiplexers 4 and 5 and
    // quad 1 loses 5, so entries 4, 5 and 11 are set; quads 2 and 3 reach all six.
    for (int quad = 0; quad < SHORELINE_QUADS; ++quad)
        for (int mux = 0; mux < TILE_MUXES; ++mux)
            record.m_out_of_reach[quad * TILE_MUXES + mux] = std::abs(mux - quad) > ZE_CLKRX_QUAD_REACH;
    part.device_data.m_clkrx_distance_records = {record};
}
