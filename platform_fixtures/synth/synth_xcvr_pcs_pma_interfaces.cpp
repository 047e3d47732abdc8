#include "platform_fixtures/synth/synth_xcvr_pcs_pma_interfaces.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

namespace {

// Beside the channel's own blocks, its PCS and the ZC data path (synth_xcvr_zc_tx_datapath.cpp).
constexpr int Z_PCS_PMA_INTERFACE = 17;

}  // namespace

void synth_place_zb_pcs_pma_interfaces(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZB) return;
    SYNTH_DEVICE& dev = part.device;
    const FAMILY_TABLE& t = part.table;
    dsym_register_element(static_cast<uint16_t>(COMMON_PCS_PMA_INTERFACE), "HSSI_COMMON_PCS_PMA_INTERFACE");
    dev.define_block_type(COMMON_PCS_PMA_INTERFACE)
        .input(IPORT_PCS_PMA_HCLK, 1, synth::HSSI_IPORT_RE)
        .input(IPORT_PCS_PMA_RX_CLOCK, 1, synth::HSSI_IPORT_RE);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            const DEV_GLOBAL_ID tile = strip.tiles[c / static_cast<size_t>(t.channels_per_tile)];
            const DEV_GLOBAL_ID pcs_pma = dev.add_block(COMMON_PCS_PMA_INTERFACE, strip.x,
                                                        strip.y0 + static_cast<int>(c), Z_PCS_PMA_INTERFACE, tile);
            dev.connect_if_present(dev.oport_re(ch.cdr_pll, OPORT_CDR_CLOCK, 0),
                                   dev.iport_re(pcs_pma, IPORT_PCS_PMA_RX_CLOCK, 0));
            // The HCLK comes from the PLLs of the channel's own triplet only.
            const size_t g = c / PLL_GROUP_CHANNELS;
            const DEV_GLOBAL_ID hclk = dev.iport_re(pcs_pma, IPORT_PCS_PMA_HCLK, 0);
            if (g < strip.lc_plls.size())
                dev.connect_if_present(dev.oport_re(strip.lc_plls[g], OPORT_PLL_CLOCK, 0), hclk);
            if (g < strip.fplls.size())
                for (int bit = 0; bit < 2; ++bit)
                    dev.connect_if_present(dev.oport_re(strip.fplls[g], OPORT_PLL_CLOCK, bit), hclk);
        }
    }
    // The cluster link comes with the blocks: a link of a type without blocks is a fault of the device data.
    for (HINF_CLUSTER_DESC& record : part.device_data.m_clusters)
        if (record.m_cluster_type == static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_RX_CHANNEL))
            record.m_connections.push_back(
                synth_cluster_link(t.cdr_pll, OPORT_CDR_CLOCK, 0, COMMON_PCS_PMA_INTERFACE, IPORT_PCS_PMA_RX_CLOCK, 0));
}
