#include "platform_fixtures/synth/synth_xcvr_zc_tx_datapath.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

constexpr DEV_ELEMENT_ENUM HSSI_ADAPT_TX = element(3433);
constexpr DEV_ELEMENT_ENUM TX_PLD_PCS_IF = element(3383);
// The pair's places beside the channel's own blocks and its PCS (synth_xcvr_bonding.cpp).
constexpr int Z_HSSI_ADAPT_TX = 15;
constexpr int Z_TX_PLD_PCS_IF = 16;

}  // namespace

void synth_describe_zc_tx_datapath_types(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(HSSI_ADAPT_TX), "HSSI_ADAPT_TX");
    device.define_block_type(HSSI_ADAPT_TX)
        .input(IPORT_TX_ADAPT_DATA_IN, 1, UNROUTED)
        .output(OPORT_TX_ADAPT_DATA_OUT, 1, UNROUTED);
    device.define_block_type(TX_PLD_PCS_IF).input(IPORT_TX_PCS_IF_DATA_IN, 1, UNROUTED);
}

void synth_add_zc_tx_datapath_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections) {
        if (section.m_section != TRANSCEIVER_SECTION) continue;
        section.m_elements.push_back(HSSI_ADAPT_TX);
        section.m_elements.push_back(TX_PLD_PCS_IF);
    }
}

void synth_place_zc_tx_datapath_blocks(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const int y = strip.y0 + static_cast<int>(c);
            const DEV_GLOBAL_ID tile = strip.tiles[c / static_cast<size_t>(part.table.channels_per_tile)];
            part.device.add_block(HSSI_ADAPT_TX, strip.x, y, Z_HSSI_ADAPT_TX, tile);
            part.device.add_block(TX_PLD_PCS_IF, strip.x, y, Z_TX_PLD_PCS_IF, tile);
        }
    }
    // The cluster links come with the blocks: a link of a type without blocks is a fault of the device data.
    for (HINF_CLUSTER_DESC& record : part.device_data.m_clusters) {
        if (record.m_cluster_type != static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL)) continue;
        record.m_connections.push_back(synth_cluster_link(part.table.pld_adapt_tx, OPORT_PLD_ADAPT_MUX,
                                                          CLUSTER_TX_CHANNEL, HSSI_ADAPT_TX, IPORT_TX_ADAPT_DATA_IN,
                                                          0));
        record.m_connections.push_back(synth_cluster_link(HSSI_ADAPT_TX, OPORT_TX_ADAPT_DATA_OUT, CLUSTER_TX_CHANNEL,
                                                          TX_PLD_PCS_IF, IPORT_TX_PCS_IF_DATA_IN, 0));
    }
}
