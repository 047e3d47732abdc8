#include "platform_fixtures/synth/synth_xcvr_zc_mtile.h"

#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_bonding.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "platform_fixtures/synth/synth_xcvr_zc_mtile_refclk.h"

#include <set>
#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The device data's tile name of a part with the M-tile.
constexpr const char* MK3_TILE = "mk3";
// The strip stands in the column beside the first strip's crypto core and 3V I/O block, each channel in a
// row of the first strip's, on slots no block of that column takes.
constexpr int Z_XCVR = 20;
constexpr int Z_PULSE = 21;
constexpr int Z_IO_IN = 22;
constexpr int Z_IO_OUT = 23;
constexpr int Z_RX_PAD = 24;
constexpr int Z_TX_PAD = 25;
constexpr int Z_RSFEC = 26;
// The pads' transceiver location "hssi_<band>_<side>_<channel>" files the channels in a strip of their own,
// as the checker reads a pad's strip (band + 3 x side): the last of the six, band 2 on the right, which a
// generated part of fewer than six strips leaves free.
constexpr const char* MTILE_LOCATION = "hssi_2_1_";

int strip_column(const SYNTH_XCVR_STRIP& strip) { return strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3; }

bool has_mk3_tile(const SYNTH_XCVR_DEVICE& part) {
    const auto found = part.device_data.m_part_tile_names.find(static_cast<DEV_PART_ENUM>(part.shape.part));
    return found != part.device_data.m_part_tile_names.end() && found->second == MK3_TILE;
}

void describe_types(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(M3_XCVR), "HSSI_XCVR");
    device.define_block_type(M3_XCVR)
        .input(IPORT_XCVR_RX_SERIAL, 1, synth::HSSI_IPORT_RE)
        .input(IPORT_XCVR_REFCLK, 1, synth::HSSI_IPORT_RE)
        .output(OPORT_XCVR_TX_SERIAL, 1, synth::HSSI_OPORT_RE)
        .output(OPORT_XCVR_PULSE_CLOCK, 1, synth::HSSI_OPORT_RE)
        .input(IPORT_XCVR_FEC_TX_CLK, 1, synth::HSSI_IPORT_RE)
        .output(OPORT_XCVR_FEC_RX_DATA, 1, synth::HSSI_OPORT_RE)
        .input(IPORT_KSMM, 1, synth::HSSI_IPORT_RE);
    dsym_register_element(static_cast<uint16_t>(M3_RSFEC), "HSSI_RSFEC");
    device.define_block_type(M3_RSFEC)
        .output(OPORT_FEC_TX_CLK, M3_CHANNELS, synth::HSSI_OPORT_RE)
        .input(IPORT_FEC_RX_DATA, M3_CHANNELS, synth::HSSI_IPORT_RE);
}

// The cluster record of the M3 duplex channel: both pins' I/O clusters and the bonding pulse join the
// transceiver's cluster.
void add_device_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION) {
            section.m_elements.push_back(M3_XCVR);
            section.m_elements.push_back(M3_RSFEC);
        }
    hinf_set_debug_string(static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_M3_DUPLEX_CHANNEL),
                          "HSSI_M3_DUPLEX_CHANNEL_CLUSTER");
    data.m_clusters.push_back(
        {static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_M3_DUPLEX_CHANNEL),
         {synth_cluster_link(synth::IO_INPUT_BUFFER, OPORT_IBUF_DATA_OUT, CLUSTER_IO, M3_XCVR, IPORT_XCVR_RX_SERIAL, 0),
          synth_cluster_link(M3_XCVR, OPORT_XCVR_TX_SERIAL, 0, synth::IO_OUTPUT_BUFFER, IPORT_OBUF_DATA_IN, CLUSTER_IO),
          synth_cluster_link(M3_XCVR, OPORT_XCVR_PULSE_CLOCK, 0, TX_BONDING_PULSE, IPORT_BONDING_PULSE_CLOCK, 0)}});
}

void add_pads(SYNTH_XCVR_DEVICE& part) {
    DEV_PAD_INFO* pads = part.device.device().get_pad_info();
    if (pads == nullptr) return;
    const std::string tile = synth_xcvr_pad_tile(part);
    for (size_t k = 0; k < part.mtile.channels.size(); ++k) {
        const SYNTH_XCVR_MTILE_CHANNEL& channel = part.mtile.channels[k];
        const std::string n = std::to_string(k);
        DEV_PAD& rx = synth::add_hssi_pad(*pads, synth::PAD_KIND::RX, tile, "m3_rx_ch" + n, {synth::IO_STD_HSSI_DIFF},
                                          channel.rx_pad);
        dev_pad_set_string_data(rx, synth::PAD_STRING_PAD_TEXT, "M3_RX_CH" + n + "p");
        dev_pad_set_string_data(rx, synth::PAD_STRING_HSSI_LOCATION, MTILE_LOCATION + n);
        DEV_PAD& tx = synth::add_hssi_pad(*pads, synth::PAD_KIND::TX, tile, "m3_tx_ch" + n, {synth::IO_STD_HSSI_DIFF},
                                          channel.tx_pad);
        dev_pad_set_string_data(tx, synth::PAD_STRING_PAD_TEXT, "M3_TX_CH" + n + "p");
        dev_pad_set_string_data(tx, synth::PAD_STRING_HSSI_LOCATION, MTILE_LOCATION + n);
    }
}

}  // namespace

void synth_add_zc_mtile_strip(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty() || !part.mtile.channels.empty() ||
        !has_mk3_tile(part))
        return;
    SYNTH_DEVICE& device = part.device;
    describe_types(device);
    add_device_data(part.device_data);
    // A part whose channels the model files by PMA-aux block has no strip of M3 channels to offer them: the
    // checker's capacity counts M3 channels by strip only. The M-tile part models no PMA-aux block unless a
    // design uses one.
    std::erase(part.device_data.m_elements_to_model, part.table.pma_aux);

    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    const int column = strip_column(strip);
    for (int c = 0; c < M3_CHANNELS; ++c) {
        const int row = strip.y0 + c;
        SYNTH_XCVR_MTILE_CHANNEL made;
        made.xcvr = device.add_block(M3_XCVR, column, row, Z_XCVR);
        made.pulse = device.add_block(TX_BONDING_PULSE, column, row, Z_PULSE);
        made.io_in = device.add_block(synth::IO_INPUT_BUFFER, column, row, Z_IO_IN);
        made.io_out = device.add_block(synth::IO_OUTPUT_BUFFER, column, row, Z_IO_OUT);
        made.rx_pad = device.add_block(synth::IO_PAD, column, row, Z_RX_PAD);
        made.tx_pad = device.add_block(synth::IO_PAD, column, row, Z_TX_PAD);
        part.mtile.channels.push_back(made);
    }
    part.mtile.rsfec = device.add_block(M3_RSFEC, column, strip.y0, Z_RSFEC);
    for (size_t c = 0; c < part.mtile.channels.size(); ++c) {
        const SYNTH_XCVR_MTILE_CHANNEL& channel = part.mtile.channels[c];
        device.connect(device.oport_re(channel.io_in, OPORT_IBUF_DATA_OUT),
                       device.iport_re(channel.xcvr, IPORT_XCVR_RX_SERIAL));
        device.connect(device.oport_re(channel.xcvr, OPORT_XCVR_TX_SERIAL),
                       device.iport_re(channel.io_out, IPORT_OBUF_DATA_IN));
        device.connect(device.oport_re(channel.xcvr, OPORT_XCVR_PULSE_CLOCK),
                       device.iport_re(channel.pulse, IPORT_BONDING_PULSE_CLOCK));
        device.connect(device.oport_re(strip.refclk_divider, OPORT_REFCLK_CORE),
                       device.iport_re(channel.xcvr, IPORT_XCVR_REFCLK));
        device.connect(device.oport_re(part.mtile.rsfec, OPORT_FEC_TX_CLK, static_cast<int>(c)),
                       device.iport_re(channel.xcvr, IPORT_XCVR_FEC_TX_CLK));
        device.connect(device.oport_re(channel.xcvr, OPORT_XCVR_FEC_RX_DATA),
                       device.iport_re(part.mtile.rsfec, IPORT_FEC_RX_DATA, static_cast<int>(c)));
        // The transceiver is reconfigured through the strip's KSMM interface, as the channels of the strip are.
        device.connect_if_present(device.oport_re(strip.ksmm, OPORT_KSMM), device.iport_re(channel.xcvr, IPORT_KSMM));
        if (c > 0)
            device.connect(device.oport_re(part.mtile.channels[c - 1].pulse, OPORT_TX_BONDING_PULSE_OUT),
                           device.iport_re(channel.pulse, IPORT_TX_BONDING_PULSE_BELOW));
    }
    synth_add_zc_mtile_refclk_mux(part, column, strip.y0);
    add_pads(part);
}

void synth_add_zc_mtile_bank_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device, FPP_LOCATION* bank) {
    if (bank == nullptr || part.mtile.channels.empty()) return;
    std::set<FPP_PAYLOAD> pads;
    for (const SYNTH_XCVR_MTILE_CHANNEL& channel : part.mtile.channels) {
        pads.insert(static_cast<FPP_PAYLOAD>(channel.rx_pad));
        pads.insert(static_cast<FPP_PAYLOAD>(channel.tx_pad));
    }
    const FPP_SYMBOL cluster_type = FPP_SYMBOL::use("IO_CLUSTER");
    for (FPP_LOCATION* pad : device.get_locations(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD))) {
        if (pads.count(pad->payload()) == 0) continue;
        FPP_LOCATION* cluster = pad->parent(cluster_type);
        if (cluster != nullptr) bank->add_child(cluster);
    }
}
