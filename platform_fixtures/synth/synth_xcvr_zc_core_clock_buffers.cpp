/*
 * Describes, places and routes one core clock buffer per strip that has channels, and fills in the
 * matching core-clock device data. The clock runs from each RX adapter's late output onto a line
 * shared by the strip, and from there into the buffer. The types have to be described before
 * placement, since the late output must be on the RX adapter type when its routing elements are
 * added.
 */
#include "platform_fixtures/synth/synth_xcvr_zc_core_clock_buffers.h"

#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "platform_fixtures/synth/synth_xcvr_zc_pld_adapter_clocks.h"

using namespace synth_xcvr;

namespace {

// The device data's section of the core's clock network.
constexpr int CORE_CLOCK_SECTION = 0;
// Beside channel 0's own blocks, past the slots of the reference-clock core paths.
constexpr int Z_CLOCK_BUFFER = 38;
// The RX adapter's clock comes first among the clock network's sources, ahead of the default 50.
constexpr int RX_DCM_CLOCK_PRIORITY = 40;

HINF_ELEMENT_OPORT_INFO output_of(DEV_ELEMENT_ENUM element, uint32_t port) {
    return HINF_ELEMENT_OPORT_INFO(element, static_cast<DB_OUTPUT_PORT_TYPE>(port), 0);
}

// The section is appended while the core-clock fields are assigned, so a second call would list
// the section twice and replace whatever the fields held.
void add_device_data(const SYNTH_XCVR_DEVICE& part, HINF_DEVICE_DATA_DESC& data) {
    data.m_sections.push_back({CORE_CLOCK_SECTION, {CORE_CLOCK_BUFFER}, {}});
    const DEV_ELEMENT_ENUM rx = part.table.pld_adapt_rx;
    const DEV_ELEMENT_ENUM tx = part.table.pld_adapt_tx;
    HINF_CORE_CLOCK_DESC& clocks = data.m_core_clock;
    // The same RX output also stands in list A below; a change of port has to be made in both
    // places.
    clocks.m_auto_promoted_clock_oports = {
        {rx,
         static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PLD_ADAPT_RX_DCM_2),
         0,
         RX_DCM_CLOCK_PRIORITY,
         {CDB_CLKBUF_GLOBAL_CLOCK, CDB_CLKBUF_REGIONAL_CLOCK}},
    };
    clocks.m_uses_port_type_promotion = true;
    clocks.m_local_clock_iports = {
        HINF_ELEMENT_IPORT_INFO(tx, static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_CORE), 0)};
    clocks.m_local_clock_iport_types = {static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLD_ADAPT_CORE)};
    clocks.m_clock_output_list_a = {output_of(rx, OPORT_PLD_ADAPT_DCM), output_of(rx, OPORT_PLD_ADAPT_RX_DCM_2)};
    clocks.m_clock_output_list_b = {output_of(tx, OPORT_PLD_ADAPT_TX_DCM_1), output_of(tx, OPORT_PLD_ADAPT_TX_DCM_2)};
}

}  // namespace

// The adapter type passed in has to be the one the part's table names as pld_adapt_rx, because
// placement looks up the late output on blocks of that type.
void synth_describe_zc_core_clock_buffer_types(SYNTH_DEVICE& device, DEV_ELEMENT_ENUM rx_adapter) {
    device.define_re_element(CORE_CLOCK_BUFFER_PORT_RE);
    device.define_block_type(CORE_CLOCK_BUFFER)
        .input(IPORT_CORE_CLOCK_IN, 1, CORE_CLOCK_BUFFER_PORT_RE)
        .output(OPORT_CLOCK_BUFFER_OUT, 1, CORE_CLOCK_BUFFER_PORT_RE);
    device.define_block_type(rx_adapter).late_output(OPORT_PLD_ADAPT_RX_DCM_2, synth::HSSI_OPORT_RE);
    // A logic cell of the core, whose combinational output a design may tie to ground; placed by the core's
    // own module, so no block of it stands in the part.
    device.define_block_type(LCELL_COMB).output(OPORT_CORE_OUT, 1, UNROUTED);
    dsym_register_element(static_cast<uint16_t>(CORE_CLOCK_BUFFER), "CORE_CLOCK_BUFFER");
    dsym_register_element(static_cast<uint16_t>(LCELL_COMB), "LCELL_COMB");
    dsym_register_element(static_cast<uint16_t>(CORE_CLOCK_BUFFER_PORT_RE), "CORE_CLOCK_BUFFER_PORT_RE");
}

void synth_place_zc_core_clock_buffers(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    // The device data is written once per part, before the loop, so it is there even if a strip
    // without channels gets no buffer.
    add_device_data(part, part.device_data);
    SYNTH_DEVICE& dev = part.device;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        if (strip.channels.empty()) continue;
        const DEV_GLOBAL_ID buffer = dev.add_block(CORE_CLOCK_BUFFER, strip.x, strip.y0, Z_CLOCK_BUFFER);
        // One line serves the whole strip: every adapter's clock joins it, and it alone feeds the
        // buffer's input.
        const DEV_GLOBAL_ID line = dev.add_re(synth::HSSI_CLOCK_RE, strip.x, strip.y0);
        dev.connect(line, dev.iport_re(buffer, IPORT_CORE_CLOCK_IN));
        for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
            // A channel may have no RX adapter; it then adds no source to the line.
            if (channel.pld_adapt_rx == DEV_ILLEGAL_GLOBAL_ID) continue;
            // Late ports get their routing elements in this step, so it must come before the
            // output is looked up for the connection.
            dev.add_late_port_res(channel.pld_adapt_rx);
            dev.connect_if_present(dev.oport_re(channel.pld_adapt_rx, OPORT_PLD_ADAPT_RX_DCM_2), line);
        }
    }
}
