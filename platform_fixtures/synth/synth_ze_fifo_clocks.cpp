/*
 * Gives the datapaths of a generated ZE part their FIFO clock and data connections in two phases.
 * The describing function declares late ports on three block types. The adding function gives
 * those ports their routing elements, then walks the strips and channels the part already holds
 * and joins the ports by looking the elements up. Both clock multiplexers come from one table, so
 * a channel gets four multiplexer nodes, two inputs for each of two clocks.
 */
#include "platform_fixtures/synth/synth_ze_fifo_clocks.h"

#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <string>

using namespace synth_xcvr;

namespace {

struct FIFO_CLOCK_MUX {
    DEV_ELEMENT_ENUM element;
    uint32_t clock_port;
    const char* name;
};

constexpr FIFO_CLOCK_MUX MUXES[] = {
    {ZE_RX_FIFO_WR_CLK_MUX_RE, IPORT_SS_RX_FIFO_CLK, "_RX_FIFO_WR_CLK_MUX"},
    {ZE_TX_FIFO_RD_CLK_MUX_RE, IPORT_SS_TX_FIFO_CLK, "_TX_FIFO_RD_CLK_MUX"},
};

}  // namespace

void synth_describe_ze_fifo_clock_ports(SYNTH_DEVICE& device) {
    // The ports came after the rest of the part: their REs come last, so that the other ids stay.
    device.define_block_type(ZE_HSSI_PLD_CHNL_DP)
        .late_input(IPORT_SS_RX_FIFO_CLK, synth::HSSI_IPORT_RE)
        .late_input(IPORT_SS_TX_FIFO_CLK, synth::HSSI_IPORT_RE)
        .late_input(IPORT_SS_RX_FIFO_DATA, synth::HSSI_IPORT_RE)
        .late_output(OPORT_SS_TX_FIFO_DATA, synth::HSSI_OPORT_RE);
    for (DEV_ELEMENT_ENUM partner : {ZE_HSSI_PCIE_CTL, ZE_PTP_INGRESS})
        device.define_block_type(partner)
            .late_input(IPORT_SS_TX_FIFO_DATA_IN, synth::HSSI_IPORT_RE)
            .late_output(OPORT_SS_RX_FIFO_DATA, synth::HSSI_OPORT_RE);
}

void synth_add_ze_fifo_clocks(SYNTH_XCVR_DEVICE& part) {
    SYNTH_DEVICE& dev = part.device;
    // Must come before the lookups below: the late ports have no routing elements until this call,
    // so iport_re and oport_re would have nothing to find for them.
    dev.add_late_port_res();
    for (const FIFO_CLOCK_MUX& mux : MUXES) dev.define_re_element(mux.element, synth::RE_TYPE_PERIPH_B);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        // Looked up once for the strip: this single output feeds two nodes in each of the strip's
        // channels.
        const DEV_GLOBAL_ID pcie_clock = dev.oport_re(strip.hard_ip, OPORT_HIP_CORE);
        for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) {
            // The FIFO data: with the strip's hard IP, and with the channel's own PTP ingress.
            for (const DEV_GLOBAL_ID partner : {strip.hard_ip, ch.pld_adapt_rx}) {
                // The hard IP is a partner of each channel in the strip, so its one RX data output
                // fans out to all their datapaths and its one TX data input collects from them,
                // while the ingress links with its own channel alone.
                dev.connect(dev.oport_re(partner, OPORT_SS_RX_FIFO_DATA),
                            dev.iport_re(ch.pld_adapt_tx, IPORT_SS_RX_FIFO_DATA));
                dev.connect(dev.oport_re(ch.pld_adapt_tx, OPORT_SS_TX_FIFO_DATA),
                            dev.iport_re(partner, IPORT_SS_TX_FIFO_DATA_IN));
            }
            const DYGR_PLACE_BLOCK* block = dev.place_info().get_place_block(ch.pld_adapt_tx);
            const std::string datapath = dev.die_info().get_name(ch.pld_adapt_tx);
            const DEV_GLOBAL_ID ptp_clock = dev.oport_re(ch.pld_adapt_rx, OPORT_PLD_ADAPT_DCM);
            for (const FIFO_CLOCK_MUX& mux : MUXES) {
                const DEV_GLOBAL_ID clock = dev.iport_re(ch.pld_adapt_tx, mux.clock_port);
                for (const auto& [input, source] :
                     {std::pair{"_I_PCIE", pcie_clock}, std::pair{"_I_ETH_OR_PTP", ptp_clock}}) {
                    // An input of the multiplexer is a node of its own at the datapath's
                    // coordinates. Both inputs lead into the same clock port, so the name set
                    // below is what tells them apart.
                    const DEV_GLOBAL_ID node = dev.add_re(mux.element, block->get_x(), block->get_y());
                    dev_die_info_set_name(dev.die_info(), node, datapath + mux.name + input);
                    dev.connect(source, node).connect(node, clock);
                }
            }
        }
    }
}
