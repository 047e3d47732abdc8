/*
 * Adds PCS and bonding-pulse blocks per channel and wires them to their clock sources and to their
 * neighbours along the strip. The generator defines the block types first, then places and routes
 * strip by strip, and last appends the matching links to the cluster records. It reads the strips'
 * channels, tiles and master CGBs as well as the cluster records, so these must be filled
 * beforehand. One flag taken from the part's shape leaves the TX PCS out of all three stages
 * alike.
 */
#include "platform_fixtures/synth/synth_xcvr_bonding.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The places of the PCS blocks, beside a channel's own (z 0 to 8) and its tile's (9).
constexpr int Z_TX_PCS = 12;
constexpr int Z_RX_PCS = 13;
constexpr int Z_BONDING_PULSE = 14;

// Holds references into the part and so must not outlive it; the entry point uses a temporary for
// a single run.
class BONDING_GENERATOR {
public:
    explicit BONDING_GENERATOR(SYNTH_XCVR_DEVICE& part)
        : m_part(part), m_dev(part.device), m_table(part.table), m_tx_pcs(!part.shape.tx_deskew) {}

    void run() {
        define_types();
        for (const SYNTH_XCVR_STRIP& strip : m_part.strips) place_and_route(strip);
        fill_device_data();
    }

private:
    void define_types() {
        dsym_register_element(static_cast<uint16_t>(RX_PCS_8G), "HSSI_8G_RX_PCS");
        dsym_register_element(static_cast<uint16_t>(TX_BONDING_PULSE), "HSSI_TX_BONDING_PULSE");
        for (DEV_ELEMENT_ENUM pcs : {TX_PCS_8G, RX_PCS_8G}) {
            // Such a part has its TX PCS type described already, so it is not defined again here.
            if (pcs == TX_PCS_8G && !m_tx_pcs) continue;
            m_dev.define_block_type(pcs)
                .input(IPORT_PCS_CLOCK, 1, synth::HSSI_IPORT_RE)
                .input(IPORT_SYNC_IN_CHNL_UP, 1, synth::HSSI_IPORT_RE)
                .input(IPORT_SYNC_IN_CHNL_DOWN, 1, synth::HSSI_IPORT_RE)
                .output(OPORT_SYNC_OUT, 1, synth::HSSI_OPORT_RE);
        }
        m_dev.define_block_type(TX_BONDING_PULSE)
            .input(IPORT_BONDING_PULSE_CLOCK, 1, synth::HSSI_IPORT_RE)
            .input(IPORT_TX_BONDING_PULSE_BELOW, 1, synth::HSSI_IPORT_RE)
            .output(OPORT_TX_BONDING_PULSE_OUT, 1, synth::HSSI_OPORT_RE);
    }

    DEV_GLOBAL_ID out(DEV_GLOBAL_ID block, uint32_t port) const { return m_dev.oport_re(block, port, 0); }
    DEV_GLOBAL_ID in(DEV_GLOBAL_ID block, uint32_t port) const { return m_dev.iport_re(block, port, 0); }
    void link(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { m_dev.connect_if_present(from, to); }

    // Each PCS synchronises with the PCS of its kind in the channels above and below it in the strip.
    void place_and_route(const SYNTH_XCVR_STRIP& strip) {
        // Indexed by channel, so that entry c - 1 is the channel below; tx_pcs stays empty when
        // the TX PCS is not placed.
        std::vector<DEV_GLOBAL_ID> tx_pcs;
        std::vector<DEV_GLOBAL_ID> rx_pcs;
        std::vector<DEV_GLOBAL_ID> pulses;
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            const int y = strip.y0 + static_cast<int>(c);
            // Integer division picks the tile: if a tile held 6 channels, channel 5 would fall in
            // tile 0 and channel 6 in tile 1.
            const DEV_GLOBAL_ID tile = strip.tiles[c / static_cast<size_t>(m_table.channels_per_tile)];
            if (m_tx_pcs) tx_pcs.push_back(m_dev.add_block(TX_PCS_8G, strip.x, y, Z_TX_PCS, tile));
            rx_pcs.push_back(m_dev.add_block(RX_PCS_8G, strip.x, y, Z_RX_PCS, tile));
            // The flag must guard this line too, since back() on an empty vector is undefined.
            if (m_tx_pcs) link(out(ch.tx_cgb, OPORT_CGB_CLOCK), in(tx_pcs.back(), IPORT_PCS_CLOCK));
            link(out(ch.cdr_pll, OPORT_CDR_CLOCK), in(rx_pcs.back(), IPORT_PCS_CLOCK));
            pulses.push_back(m_dev.add_block(TX_BONDING_PULSE, strip.x, y, Z_BONDING_PULSE, tile));
            link(out(ch.tx_cgb, OPORT_CGB_CLOCK), in(pulses.back(), IPORT_BONDING_PULSE_CLOCK));
            // The pulse runs upwards only, and channel 0 has no channel below to take it from.
            if (c > 0)
                link(out(pulses[c - 1], OPORT_TX_BONDING_PULSE_OUT), in(pulses[c], IPORT_TX_BONDING_PULSE_BELOW));
        }
        // A PIPE interface clocks its master CGB through its master channel's TX CGB, so every TX CGB of a
        // bank reaches the bank's master CGBs; which channel may be the master is the plug-in's rule.
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            // Rounds down to the bank's first channel. With 6 channels to a bank and 3 to a PLL
            // group, channel 7 gives first = 6, and g takes 2 and 3, the groups that start at
            // channels 6 and 9.
            const size_t first = c / BANK_CHANNELS * BANK_CHANNELS;
            for (size_t g = first / PLL_GROUP_CHANNELS;
                 g < strip.master_cgbs.size() && PLL_GROUP_CHANNELS * g < first + BANK_CHANNELS; ++g)
                link(out(strip.channels[c].tx_cgb, OPORT_CGB_CLOCK), in(strip.master_cgbs[g], IPORT_MASTER_CGB_CLOCK));
        }
        // Pointers avoid copying the vectors into the list. An empty TX column adds no links,
        // because the inner loop starts at 1.
        for (const std::vector<DEV_GLOBAL_ID>* column : {&tx_pcs, &rx_pcs}) {
            for (size_t c = 1; c < column->size(); ++c) {
                // For c = 1, channel 1 drives the UP input of channel 0, and channel 0 drives the
                // DOWN input of channel 1. The two end channels of a strip each keep one input
                // without a neighbour.
                link(out((*column)[c], OPORT_SYNC_OUT), in((*column)[c - 1], IPORT_SYNC_IN_CHNL_UP));
                link(out((*column)[c - 1], OPORT_SYNC_OUT), in((*column)[c], IPORT_SYNC_IN_CHNL_DOWN));
            }
        }
    }

    // These links name element types and ports, not placed blocks, so one entry per record covers
    // all channels. They are appended to what the record already holds, and a second run would add
    // them twice.
    void fill_device_data() {
        const FAMILY_TABLE& t = m_table;
        for (HINF_CLUSTER_DESC& record : m_part.device_data.m_clusters) {
            if (record.m_cluster_type == static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_RX_CHANNEL)) {
                record.m_connections.push_back(
                    synth_cluster_link(t.cdr_pll, OPORT_CDR_CLOCK, 0, RX_PCS_8G, IPORT_PCS_CLOCK, 0));
            } else if (record.m_cluster_type == static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL)) {
                if (m_tx_pcs)
                    record.m_connections.push_back(
                        synth_cluster_link(t.tx_cgb, OPORT_CGB_CLOCK, 0, TX_PCS_8G, IPORT_PCS_CLOCK, 0));
                record.m_connections.push_back(
                    synth_cluster_link(t.tx_cgb, OPORT_CGB_CLOCK, 0, TX_BONDING_PULSE, IPORT_BONDING_PULSE_CLOCK, 0));
            }
        }
    }

    SYNTH_XCVR_DEVICE& m_part;
    SYNTH_DEVICE& m_dev;
    const FAMILY_TABLE& m_table;
    // A part with the TX-deskew atoms describes its TX PCS without placing it (synth_xcvr_device.h).
    bool m_tx_pcs;
};

}  // namespace

void synth_add_xcvr_bonding(SYNTH_XCVR_DEVICE& part) { BONDING_GENERATOR(part).run(); }
