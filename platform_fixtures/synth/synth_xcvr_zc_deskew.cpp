/*
 * Builds the blocks, names and network nodes that TX deskew reads on a qualifying part. A die
 * block is placed first; then, strip by strip, the tile blocks are parented to it and named, the
 * master CGBs are numbered, and each tile gets a three-level tree in the BLC network. The
 * generator works in place through references into the part, whose strips, tile blocks, channels
 * and master CGBs must already be filled in.
 */
#include "platform_fixtures/synth/synth_xcvr_zc_deskew.h"

#include "platform/cdb/cdb_re_network_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/dygr/dygr_place_info_testing.h"
#include "platform/dygr/dygr_route_info_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>
#include <string>

using namespace synth_xcvr;

namespace {

constexpr const char* X6_MUX = "PCLK_X6_CGB_BOT";
constexpr const char* X6_SETTING = "PCLK_X6_BOT_CH";
constexpr int DIE_BLOCK_Z = 11;

class ZC_DESKEW_GENERATOR {
public:
    explicit ZC_DESKEW_GENERATOR(SYNTH_XCVR_DEVICE& part)
        : m_part(part), m_place(part.device.place_info()), m_route(part.device.route_info()) {}

    void run() {
        dsym_register_element(static_cast<uint16_t>(ZC_DIE_BLOCK), "HSSI_ZC_DIE");
        m_part.device.define_block_element(ZC_DIE_BLOCK, true);
        const DEV_GLOBAL_ID die = m_part.device.add_block(ZC_DIE_BLOCK, 0, 0, DIE_BLOCK_Z);
        // Both networks are replaced, so nodes added to them earlier are lost. Only the BLC
        // network gets nodes here; the FCD network stays empty.
        m_part.blc_network = std::make_unique<CDB_RE_NETWORK>();
        m_part.fcd_network = std::make_unique<CDB_RE_NETWORK>();
        for (const SYNTH_XCVR_STRIP& strip : m_part.strips) {
            name_blocks(strip, die);
            for (size_t tile = 0; tile < strip.tiles.size(); ++tile) add_bonding_line(strip, tile);
        }
    }

private:
    // Tile block n of strip s is "hssi_s_n"; the master CGBs count from 0 within each tile block.
    void name_blocks(const SYNTH_XCVR_STRIP& strip, DEV_GLOBAL_ID die) {
        for (size_t n = 0; n < strip.tile_blocks.size(); ++n) {
            dygr_place_info_set_parent(m_place, strip.tile_blocks[n], die);
            dygr_place_info_set_instance_name(m_place, strip.tile_blocks[n],
                                              "hssi_" + std::to_string(strip.index) + "_" + std::to_string(n));
        }
        const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = m_place.get_block_hierarchy_info();
        DEV_GLOBAL_ID block = DEV_ILLEGAL_GLOBAL_ID;
        int number = 0;
        for (const DEV_GLOBAL_ID mcgb : strip.master_cgbs) {
            const DEV_GLOBAL_ID tile_block = hierarchy->get_parent(hierarchy->get_parent(mcgb));
            // The count restarts whenever the grandparent differs from the previous master CGB's,
            // so those of one tile block must stand next to each other in the list. Grandparents
            // A, A, B give mcgb0, mcgb1, mcgb0, while A, B, A would give mcgb0 three times.
            number = tile_block == block ? number + 1 : 0;
            block = tile_block;
            dygr_place_info_set_instance_name(m_place, mcgb, "mcgb" + std::to_string(number));
        }
    }

    // The tile's bonding line: its multiplexer, and per channel the setting into its TX CGB's bonding input.
    void add_bonding_line(const SYNTH_XCVR_STRIP& strip, size_t tile) {
        const int per_tile = m_part.table.channels_per_tile;
        const size_t first = tile * static_cast<size_t>(per_tile);
        const DEV_GLOBAL_ID mux = configurable_re(X6_MUX, strip.x, strip.y0 + static_cast<int>(first));
        const int mux_node = cdb_re_network_add_node(*m_part.blc_network, mux);
        // The first bound covers a last tile with fewer channels. With 6 channels a tile, tile 1
        // takes channels 6 to 11, its multiplexer stands at row y0 + 6, and channel 8 gets the
        // setting ending in CH2.
        for (size_t c = first; c < strip.channels.size() && c < first + static_cast<size_t>(per_tile); ++c) {
            const DEV_GLOBAL_ID tx_cgb = strip.channels[c].tx_cgb;
            const int y = strip.y0 + static_cast<int>(c);
            const DEV_GLOBAL_ID setting = configurable_re(X6_SETTING + std::to_string(c - first), strip.x, y);
            const DEV_GLOBAL_ID input = m_part.device.iport_re(tx_cgb, IPORT_TX_CGB_BONDING, 0);
            dygr_route_info_set_iport_route_element(m_route, static_cast<int>(tx_cgb),
                                                    static_cast<DB_INPUT_PORT_TYPE>(IPORT_TX_CGB_BONDING), 0, input);
            // The inner call runs first: it hangs the setting under the multiplexer and returns
            // the node that becomes the input's parent.
            cdb_re_network_add_node(*m_part.blc_network, input,
                                    cdb_re_network_add_node(*m_part.blc_network, setting, mux_node));
        }
    }

    DEV_GLOBAL_ID configurable_re(const std::string& name, int x, int y) {
        const DEV_GLOBAL_ID gid = m_part.device.add_re(synth::HSSI_CLOCK_RE, x, y);
        dygr_route_info_set_route_element_setting(m_route, gid, synth::RE_TYPE_PERIPH_B, name);
        return gid;
    }

    SYNTH_XCVR_DEVICE& m_part;
    DYGR_PLACE_INFO& m_place;
    DYGR_ROUTE_INFO& m_route;
};

}  // namespace

void synth_add_xcvr_zc_deskew(SYNTH_XCVR_DEVICE& part) {
    if (!part.shape.tx_deskew || std::string(part.table.tag) != "ZC") return;
    ZC_DESKEW_GENERATOR(part).run();
}
