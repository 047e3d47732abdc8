/*
 * Adds serializers, deserializers and reference-clock multiplexers to a generated part and wires
 * them to the PLLs, CGBs and dividers its strips already hold. The types are defined first; then
 * each strip is placed and routed in turn, with placement storing the new block ids in the strip
 * and routing reading them back. The device data is filled last and describes the connections by
 * element type instead of by block. The stored ids outlast the generator, and the cascade lines
 * use the fPLL selects among them.
 */
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_xcvr_cascade_lines.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>

using namespace synth_xcvr;

namespace {

// The places of the blocks: beside a channel's own (z 0 to 5), beside a PLL group's (z 0 to 2).
constexpr int Z_RX_DESER = 6;
constexpr int Z_TX_SER = 7;
constexpr int Z_CDR_MUX = 8;
constexpr int Z_LC_MUX = 3;
constexpr int Z_FPLL_SELECT = 4;

// Meant to run once per part: place() appends to the strip's multiplexer lists, while route()
// indexes them from the start, so a second run would leave the added entries unrouted.
class MUX_GENERATOR {
public:
    explicit MUX_GENERATOR(SYNTH_XCVR_DEVICE& part) : m_part(part), m_dev(part.device), m_table(part.table) {}

    void run() {
        define_types();
        for (SYNTH_XCVR_STRIP& strip : m_part.strips) {
            place(strip);
            route(strip);
        }
        fill_device_data();
    }

private:
    // The KSMM input is described without a route, as the PLLs' is: the placer does not check it.
    void define_types() {
        dsym_register_element(static_cast<uint16_t>(RX_DESER), "HSSI_PMA_RX_DESER");
        dsym_register_element(static_cast<uint16_t>(TX_SER), "HSSI_PMA_TX_SER");
        dsym_register_element(static_cast<uint16_t>(CDR_REFCLK_SELECT_MUX), "HSSI_PMA_CDR_REFCLK_SELECT_MUX");
        dsym_register_element(static_cast<uint16_t>(LC_REFCLK_SELECT_MUX), "HSSI_LC_REFCLK_SELECT_MUX");
        dsym_register_element(static_cast<uint16_t>(FPLL_REFCLK_SELECT), "HSSI_CMU_FPLL_REFCLK_SELECT");
        m_dev.define_block_type(RX_DESER).input(IPORT_DESER_CLOCK, 1, synth::HSSI_IPORT_RE);
        m_dev.define_block_type(TX_SER).input(IPORT_SER_CLOCK, 1, synth::HSSI_IPORT_RE);
        // The three multiplexers share their port numbers, which lets routing and the device data
        // treat them alike.
        for (DEV_ELEMENT_ENUM mux : {CDR_REFCLK_SELECT_MUX, LC_REFCLK_SELECT_MUX, FPLL_REFCLK_SELECT}) {
            SYNTH_BLOCK_TYPE type = m_dev.define_block_type(mux);
            type.input(IPORT_SELECT_MUX_CLOCK, 1, synth::HSSI_IPORT_RE)
                .input(IPORT_KSMM, 1, DEV_ELEMENT_INVALID)
                .output(OPORT_REFCLK_SELECT_MUX_OUT, 1, synth::HSSI_OPORT_RE);
            // Only declared here: synth_add_xcvr_cascade_lines later has its RE made through
            // add_late_port_res and links the channel clocks to it.
            if (mux == FPLL_REFCLK_SELECT) type.late_input(IPORT_SELECT_PLD_CLOCK, synth::HSSI_IPORT_RE);
        }
    }

    // The channel index counts from the start of the strip, and strip.tiles must be long enough to
    // cover it.
    DEV_GLOBAL_ID tile_of(const SYNTH_XCVR_STRIP& strip, size_t channel) const {
        return strip.tiles[channel / static_cast<size_t>(m_table.channels_per_tile)];
    }

    // Fills the strip's block ids, which route() needs, so it has to come first for each strip.
    void place(SYNTH_XCVR_STRIP& strip) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            const int y = strip.y0 + static_cast<int>(c);
            const DEV_GLOBAL_ID tile = tile_of(strip, c);
            ch.rx_deser = m_dev.add_block(RX_DESER, strip.x, y, Z_RX_DESER, tile);
            ch.tx_ser = m_dev.add_block(TX_SER, strip.x, y, Z_TX_SER, tile);
            ch.cdr_refclk_mux = m_dev.add_block(CDR_REFCLK_SELECT_MUX, strip.x, y, Z_CDR_MUX, tile);
        }
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            // Puts the pair level with the middle channel of its group of three: group 1 covers
            // channels 3 to 5 and gets y0 + 4, while its tile is that of channel 3.
            const int y = strip.y0 + static_cast<int>(3 * g + 1);
            const DEV_GLOBAL_ID tile = tile_of(strip, 3 * g);
            // Both lists grow in step with lc_plls, so index g means the same PLL group in all of
            // them.
            strip.lc_refclk_muxes.push_back(m_dev.add_block(LC_REFCLK_SELECT_MUX, strip.x - 1, y, Z_LC_MUX, tile));
            strip.fpll_refclk_selects.push_back(
                m_dev.add_block(FPLL_REFCLK_SELECT, strip.x - 1, y, Z_FPLL_SELECT, tile));
        }
    }

    DEV_GLOBAL_ID out(DEV_GLOBAL_ID block, uint32_t port) const { return m_dev.oport_re(block, port, 0); }
    DEV_GLOBAL_ID in(DEV_GLOBAL_ID block, uint32_t port) const { return m_dev.iport_re(block, port, 0); }
    void link(DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) { m_dev.connect_if_present(from, to); }

    // Divider to multiplexer to PLL: the strip's own divider reaches every multiplexer of the strip, a
    // further group's divider those of its bank, as each reaches the PLLs.
    void route(const SYNTH_XCVR_STRIP& strip) {
        const size_t channels = strip.channels.size();
        for (size_t c = 0; c < channels; ++c) {
            const SYNTH_XCVR_CHANNEL& ch = strip.channels[c];
            link(out(ch.cdr_pll, OPORT_CDR_CLOCK), in(ch.rx_deser, IPORT_DESER_CLOCK));
            link(out(ch.tx_cgb, OPORT_CGB_CLOCK), in(ch.tx_ser, IPORT_SER_CLOCK));
            link(out(ch.cdr_refclk_mux, OPORT_REFCLK_SELECT_MUX_OUT), in(ch.cdr_pll, IPORT_PLL_REFCLK));
        }
        // The LC PLL count also bounds the access to strip.fplls, which must be at least as long.
        for (size_t g = 0; g < strip.lc_plls.size(); ++g) {
            link(out(strip.lc_refclk_muxes[g], OPORT_REFCLK_SELECT_MUX_OUT), in(strip.lc_plls[g], IPORT_PLL_REFCLK));
            link(out(strip.fpll_refclk_selects[g], OPORT_REFCLK_SELECT_MUX_OUT), in(strip.fplls[g], IPORT_PLL_REFCLK));
        }
        reach_muxes(strip, strip.refclk_divider, 0, channels);
        // Group 0 has no entry in group_blocks, so the divider of group g sits at g - 1.
        for (size_t g = 1; g <= strip.group_blocks.size(); ++g) {
            // Evaluated left to right, this rounds the group's first channel down to the start of
            // its bank. With 6 channels to a bank, group 1 gives 3 / 6 * 6 = 0 and group 2 gives
            // 6. In a strip of 8 channels, group 2 then reaches channels 6 and 7, because the end
            // is cut from 12 to 8.
            const size_t first = 3 * g / BANK_CHANNELS * BANK_CHANNELS;
            reach_muxes(strip, strip.group_blocks[g - 1].refclk_divider, first,
                        std::min(channels, first + BANK_CHANNELS));
        }
    }

    // Links one divider to the multiplexers of the channels from first up to, but not including,
    // end, and to those of the PLL groups that start in that range.
    void reach_muxes(const SYNTH_XCVR_STRIP& strip, DEV_GLOBAL_ID divider, size_t first, size_t end) {
        const DEV_GLOBAL_ID clock = out(divider, OPORT_REFCLK_CORE);
        for (size_t c = first; c < end; ++c) link(clock, in(strip.channels[c].cdr_refclk_mux, IPORT_SELECT_MUX_CLOCK));
        // With 3 channels to a group, first = 6 and end = 8 select group 2 only: it starts at
        // channel 6, inside the range, although the range ends before the group does, while group
        // 3 starts at 9.
        for (size_t g = first / PLL_GROUP_CHANNELS; g < strip.lc_plls.size() && PLL_GROUP_CHANNELS * g < end; ++g) {
            link(clock, in(strip.lc_refclk_muxes[g], IPORT_SELECT_MUX_CLOCK));
            link(clock, in(strip.fpll_refclk_selects[g], IPORT_SELECT_MUX_CLOCK));
        }
    }

    // The serializer joins the TX channel cluster through its TX CGB's clock, the deserializer and the CDR
    // PLL's multiplexer the RX one through the CDR PLL; the KSMM interface reconfigures each multiplexer
    // with its PLL, whose reference clock comes from the multiplexer's output.
    void fill_device_data() {
        HINF_DEVICE_DATA_DESC& data = m_part.device_data;
        const FAMILY_TABLE& t = m_table;
        for (HINF_CLUSTER_DESC& record : data.m_clusters) {
            if (record.m_cluster_type == static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_RX_CHANNEL)) {
                record.m_connections.push_back(
                    synth_cluster_link(t.cdr_pll, OPORT_CDR_CLOCK, 0, RX_DESER, IPORT_DESER_CLOCK, 0));
                // Here the new block is the source and the PLL the sink, the reverse of the
                // deserializer link above.
                record.m_connections.push_back(synth_cluster_link(CDR_REFCLK_SELECT_MUX, OPORT_REFCLK_SELECT_MUX_OUT, 0,
                                                                  t.cdr_pll, IPORT_PLL_REFCLK, 0));
            } else if (record.m_cluster_type == static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_TX_CHANNEL)) {
                record.m_connections.push_back(
                    synth_cluster_link(t.tx_cgb, OPORT_CGB_CLOCK, 0, TX_SER, IPORT_SER_CLOCK, 0));
            }
        }
        HINF_KSMM_CLOCK_DESC& ksmm = data.m_ksmm_clock;
        ksmm.m_lc_refclk_mux = LC_REFCLK_SELECT_MUX;
        ksmm.m_cdr_refclk_mux = CDR_REFCLK_SELECT_MUX;
        ksmm.m_fpll_refclk_select = FPLL_REFCLK_SELECT;
        // One output port number serves all three entries because define_types() gives each
        // multiplexer the same output.
        for (DEV_ELEMENT_ENUM mux : {LC_REFCLK_SELECT_MUX, CDR_REFCLK_SELECT_MUX, FPLL_REFCLK_SELECT})
            ksmm.m_mux_to_pll_oports[mux] = static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_REFCLK_SELECT_MUX_OUT);
    }

    SYNTH_XCVR_DEVICE& m_part;
    SYNTH_DEVICE& m_dev;
    const FAMILY_TABLE& m_table;
};

}  // namespace

// Must run after the strips' own PLLs, CGBs and dividers are placed and the cluster records exist,
// and before the cascade lines, which read the fPLL selects.
void synth_add_xcvr_channel_muxes(SYNTH_XCVR_DEVICE& part) { MUX_GENERATOR(part).run(); }
