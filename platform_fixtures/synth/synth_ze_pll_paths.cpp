/*
 * Draws the clock lines from the PLLs of each strip into the channels of nearby quads, then
 * records the ports and routing-element type of those lines in the device data. A line is one
 * named node, driven by the PLL's clock output and fanning out to the transmit clock inputs of one
 * quad's channels. The strips, their PLLs and their channels must already be placed, because the
 * quad numbers come from block coordinates.
 */
#include "platform_fixtures/synth/synth_ze_pll_paths.h"

#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The kinds of line into a quad: the non-delayed one first, then the delayed one where there is one.
std::vector<const char*> line_kinds(int quad, int pll_quad) {
    // Rows grow upwards, so a larger quad number lies above the PLL. With the PLL in quad 2, quad
    // 3 gets the two top lines, quad 1 the two bottom lines and quad 2 the single middle one.
    if (quad > pll_quad) return {"I_TOP", "I_TOP_DELAYED"};
    if (quad < pll_quad) return {"I_BOT", "I_BOT_DELAYED"};
    return {"I_MIDDLE"};
}

}  // namespace

void synth_add_ze_pll_paths(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    const int per_quad = part.table.channels_per_tile;
    dev.define_re_element(ZE_PLL_PATH_RE, synth::RE_TYPE_PERIPH_B);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const int quads = static_cast<int>(strip.tiles.size());
        for (const DEV_GLOBAL_ID pll : strip.lc_plls) {
            const DYGR_PLACE_BLOCK* block = dev.place_info().get_place_block(pll);
            // Turns the PLL's row into a quad index within the strip: a PLL at y 12 in a strip
            // starting at y 10 is in quad 2.
            const int pll_quad = block->get_y() - strip.y0;
            const DEV_GLOBAL_ID clock = dev.oport_re(pll, OPORT_PLL_CLOCK);
            const std::string pll_name = dev.die_info().get_name(pll);
            for (int quad = 0; quad < quads; ++quad) {
                // The limit is inclusive: with the PLL in quad 1 of a six-quad strip, quads 0 to 4
                // get lines and quad 5 does not.
                if (std::abs(quad - pll_quad) > ZE_PLL_QUAD_REACH) continue;
                for (const char* kind : line_kinds(quad, pll_quad)) {
                    const DEV_GLOBAL_ID line = dev.add_re(ZE_PLL_PATH_RE, block->get_x(), strip.y0 + quad);
                    dev_die_info_set_name(dev.die_info(), line, pll_name + "_Q" + std::to_string(quad) + "_" + kind);
                    dev.connect(clock, line);
                    const size_t first = static_cast<size_t>(quad * per_quad);
                    // Channels are stored quad after quad, so with four per quad, quad 2 covers
                    // indices 8 to 11. The second bound covers a strip whose last quad is not
                    // full.
                    for (size_t c = first; c < first + static_cast<size_t>(per_quad) && c < strip.channels.size(); ++c)
                        dev.connect(line, dev.iport_re(strip.channels[c].tx_buf, IPORT_TX_CGB_CLOCK_IN));
                }
            }
        }
    }
    HINF_DEVICE_DATA_DESC& data = part.device_data;
    // These two lists are replaced as a whole, whereas the exempt port is added to the set already
    // there.
    data.m_pll_path_ports = {HINF_PLL_PATH_PORT{static_cast<uint32_t>(ZE_XCVRIF_1CH), IPORT_TX_CGB_CLOCK_IN, 0}};
    data.m_pll_path_re_elements = {ZE_PLL_PATH_RE};
    data.m_route_exempt_iports.insert(
        HINF_ELEMENT_IPORT_INFO(ZE_XCVRIF_1CH, static_cast<DB_INPUT_PORT_TYPE>(IPORT_ETH_TX_CH_CLK), 0));
}
