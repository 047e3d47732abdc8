#include "platform_fixtures/synth/synth_xcvr_zc_tx_datapath.h"

#include "platform/dev/dsym_testing.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <algorithm>
#include <vector>

using namespace synth_xcvr;

namespace {

constexpr DEV_ELEMENT_ENUM HSSI_ADAPT_TX = element(3433);
constexpr DEV_ELEMENT_ENUM TX_PLD_PCS_IF = element(3383);
// Chosen for generated parts, as the other cluster types of synth_xcvr_table.h: the TX PLD adapter with the
// HSSI adapter it drives.
constexpr int CLUSTER_PLDADAPT_TX = 18;
// The pair's places beside the channel's own blocks and its PCS (synth_xcvr_bonding.cpp).
constexpr int Z_HSSI_ADAPT_TX = 15;
constexpr int Z_TX_PLD_PCS_IF = 16;

}  // namespace

void synth_describe_zc_tx_datapath_types(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(HSSI_ADAPT_TX), "HSSI_ADAPT_TX");
    device.define_block_type(HSSI_ADAPT_TX)
        .late_input(IPORT_TX_ADAPT_DATA_IN, synth::HSSI_ROUTE_RE)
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
    SYNTH_DEVICE& dev = part.device;
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const int y = strip.y0 + static_cast<int>(c);
            const DEV_GLOBAL_ID tile = strip.tiles[c / static_cast<size_t>(part.table.channels_per_tile)];
            strip.channels[c].hssi_adapt_tx = dev.add_block(HSSI_ADAPT_TX, strip.x, y, Z_HSSI_ADAPT_TX, tile);
            dev.add_block(TX_PLD_PCS_IF, strip.x, y, Z_TX_PLD_PCS_IF, tile);
        }
    }
    // The cluster links come with the blocks: a link of a type without blocks is a fault of the device data.
    // The adapter's cluster comes before the TX channel's, which takes it whole (the PLD adapter's side of its
    // link into the TX buffer names the adapter's cluster): the data-rate report finds a channel's core
    // connection by that cluster inside the channel's.
    HINF_DEVICE_DATA_DESC& data = part.device_data;
    const auto adapter_cluster = static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_PLDADAPT_TX);
    hinf_set_debug_string(adapter_cluster, "HSSI_PLDADAPT_TX_CLUSTER");
    for (HINF_CLUSTER_DESC& record : data.m_clusters) {
        if (record.m_cluster_type != static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL)) continue;
        for (HINF_CLUSTER_INFO& link : record.m_connections)
            if (link.m_src_element == part.table.pld_adapt_tx && link.m_dst_element == part.table.tx_buf)
                link.m_src_cluster_type = adapter_cluster;
        record.m_connections.push_back(synth_cluster_link(part.table.pld_adapt_tx, OPORT_PLD_ADAPT_MUX,
                                                          CLUSTER_TX_CHANNEL, HSSI_ADAPT_TX, IPORT_TX_ADAPT_DATA_IN,
                                                          0));
        record.m_connections.push_back(synth_cluster_link(HSSI_ADAPT_TX, OPORT_TX_ADAPT_DATA_OUT, CLUSTER_TX_CHANNEL,
                                                          TX_PLD_PCS_IF, IPORT_TX_PCS_IF_DATA_IN, 0));
    }
    data.m_clusters.insert(data.m_clusters.begin(),
                           {adapter_cluster,
                            {synth_cluster_link(part.table.pld_adapt_tx, OPORT_PLD_ADAPT_MUX, 0, HSSI_ADAPT_TX,
                                                IPORT_TX_ADAPT_DATA_IN, 0)}});
    // The PLD adapter joins its channel through its own cluster, so the channel-cluster pass must not adopt it
    // a second time: the design builder stops on a cell that already has another parent.
    std::vector<HINF_CLUSTER_INFO>& channel_links = data.m_channel_cluster_connections;
    channel_links.erase(std::remove_if(channel_links.begin(), channel_links.end(),
                                       [&part](const HINF_CLUSTER_INFO& link) {
                                           return link.m_src_element == part.table.pld_adapt_tx;
                                       }),
                        channel_links.end());
}

void synth_route_zc_tx_adapters(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return;
    SYNTH_DEVICE& dev = part.device;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
            if (channel.hssi_adapt_tx == DEV_ILLEGAL_GLOBAL_ID) continue;
            dev.add_late_port_res(channel.hssi_adapt_tx);
            dev.connect_if_present(dev.oport_re(channel.pld_adapt_tx, OPORT_PLD_ADAPT_MUX),
                                   dev.iport_re(channel.hssi_adapt_tx, IPORT_TX_ADAPT_DATA_IN));
        }
    }
}
