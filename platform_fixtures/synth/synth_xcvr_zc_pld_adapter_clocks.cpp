/*
 * Adds further clock ports to the two PLD adapter types in two steps that share the port lists
 * below. The describe step only declares them on the block types as late ports; the route step,
 * run once the blocks stand, makes their REs and links them to the channel's two boundaries. A
 * port added to a list is thus both declared and routed.
 */
#include "platform_fixtures/synth/synth_xcvr_zc_pld_adapter_clocks.h"

#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

constexpr uint32_t TX_CORE_INPUTS[] = {IPORT_PLD_ADAPT_CORE_SEL0, IPORT_PLD_ADAPT_RSFEC_A, IPORT_PLD_ADAPT_RSFEC_B};
constexpr uint32_t RX_CORE_INPUTS[] = {IPORT_PLD_ADAPT_RX_DCM_1, IPORT_PLD_ADAPT_RX_DCM_2};
constexpr uint32_t TX_CORE_OUTPUTS[] = {OPORT_PLD_ADAPT_TX_DCM_1, OPORT_PLD_ADAPT_TX_DCM_2};

}  // namespace

void synth_describe_zc_pld_adapter_clock_ports(SYNTH_DEVICE& device, DEV_ELEMENT_ENUM tx_adapter,
                                               DEV_ELEMENT_ENUM rx_adapter) {
    SYNTH_BLOCK_TYPE tx = device.define_block_type(tx_adapter);
    for (uint32_t port : TX_CORE_INPUTS) tx.late_input(port, synth::HSSI_IPORT_RE);
    for (uint32_t port : TX_CORE_OUTPUTS) tx.late_output(port, synth::HSSI_OPORT_RE);
    SYNTH_BLOCK_TYPE rx = device.define_block_type(rx_adapter);
    for (uint32_t port : RX_CORE_INPUTS) rx.late_input(port, synth::HSSI_IPORT_RE);
}

void synth_route_zc_pld_adapter_clocks(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return;
    SYNTH_DEVICE& dev = part.device;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (const SYNTH_XCVR_CHANNEL& ch : strip.channels) {
            if (ch.pld_adapt_tx == DEV_ILLEGAL_GLOBAL_ID || ch.pld_adapt_rx == DEV_ILLEGAL_GLOBAL_ID) continue;
            // The late ports have no REs until this call, so it has to precede the iport_re and
            // oport_re lookups below.
            dev.add_late_port_res(ch.pld_adapt_tx);
            dev.add_late_port_res(ch.pld_adapt_rx);
            for (uint32_t port : TX_CORE_INPUTS)
                dev.connect_if_present(ch.boundary_tx, dev.iport_re(ch.pld_adapt_tx, port));
            // The boundary follows the signal's direction, not the adapter's: the RX adapter's
            // inputs also come from the core, so they hang off boundary_tx.
            for (uint32_t port : RX_CORE_INPUTS)
                dev.connect_if_present(ch.boundary_tx, dev.iport_re(ch.pld_adapt_rx, port));
            for (uint32_t port : TX_CORE_OUTPUTS)
                dev.connect_if_present(dev.oport_re(ch.pld_adapt_tx, port), ch.boundary_rx);
        }
    }
}
