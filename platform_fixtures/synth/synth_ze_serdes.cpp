/*
 * Describes the serdes-side ports of a ZE part as unrouted, and fills the matching device data.
 * The two functions are a pair: each input described in the first is exempted from the route check
 * in the second, since no routing element exists that could carry a route to it. An unrouted input
 * added to one must therefore be added to the other.
 */
#include "platform_fixtures/synth/synth_ze_serdes.h"

#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

void synth_describe_ze_serdes_ports(SYNTH_DEVICE& device) {
    device.define_block_type(ZE_KORA_S).output(OPORT_KORA_SCLK_MUX, 1, UNROUTED);
    device.define_block_type(ZE_KORA_INGRESS)
        .input(IPORT_KORA_SCLK_IN, 1, UNROUTED)
        .output(OPORT_VORLANE_CONNECTION_TO_SERDES, 1, UNROUTED);
    // The handle is kept so that the two loops can add their ports to the same type one by one.
    SYNTH_BLOCK_TYPE serdes = device.define_block_type(IPKORATOP_YXTOP_WRAP);
    for (uint32_t port : {IPORT_VORLANE_CONNECTION_TO_SERDES, IPORT_IKORA_XIA_RX_N_L0_YX, IPORT_IKORA_XIA_RX_P_L0_YX,
                          IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN, IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN})
        serdes.input(port, 1, UNROUTED);
    for (uint32_t port : {OPORT_OKORA_XOA_TX_N_L0_YX, OPORT_OKORA_XOA_TX_P_L0_YX}) serdes.output(port, 1, UNROUTED);
    device.define_block_type(synth::IO_PAD).output(OPORT_PIN_TO_BUFFER, 1, UNROUTED);
    device.define_block_type(synth::IO_INPUT_BUFFER).output(OPORT_BUFFER_TO_CHANNEL, 1, UNROUTED);
    device.define_block_type(ZE_HSSI_FEC_INGRESS)
        .input(IPORT_RX_BUFFER_IN, 1, UNROUTED)
        .output(OPORT_CHANNEL_TO_SERDES, 1, UNROUTED);
    device.define_block_type(ZE_HSSI_PLD_CHNL_DP).input(IPORT_HIO_PLD_RESET_CLK_ROW, 1, UNROUTED);
}

void synth_add_ze_serdes_data(HINF_DEVICE_DATA_DESC& data) {
    // The assignment replaces the whole table. The last field lists the values an ENUM parameter
    // may take, and stays empty for a UINT.
    data.m_analog_parameters = {
        {IPKORATOP_YXTOP_WRAP, "TX_OUTPUT_SWING", "UINT", {}},
        {IPKORATOP_YXTOP_WRAP, "RX_EQUALIZATION", "ENUM", {"LOW", "MEDIUM", "HIGH"}},
        {ZE_KORA_INGRESS, "RX_ADAPTATION_MODE", "ENUM", {"MANUAL", "ADAPTIVE"}},
    };
    // The exemption is keyed by element type, port and index 0, which matches the single-wire
    // ports described above, so it holds for all blocks of the type.
    const auto exempt = [&data](DEV_ELEMENT_ENUM element, uint32_t port) {
        data.m_route_exempt_iports.insert(HINF_ELEMENT_IPORT_INFO(element, static_cast<DB_INPUT_PORT_TYPE>(port), 0));
    };
    exempt(ZE_KORA_INGRESS, IPORT_KORA_SCLK_IN);
    for (uint32_t port : {IPORT_VORLANE_CONNECTION_TO_SERDES, IPORT_IKORA_XIA_RX_N_L0_YX, IPORT_IKORA_XIA_RX_P_L0_YX,
                          IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN, IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN})
        exempt(IPKORATOP_YXTOP_WRAP, port);
    exempt(ZE_HSSI_FEC_INGRESS, IPORT_RX_BUFFER_IN);
    exempt(ZE_HSSI_PLD_CHNL_DP, IPORT_HIO_PLD_RESET_CLK_ROW);
}
