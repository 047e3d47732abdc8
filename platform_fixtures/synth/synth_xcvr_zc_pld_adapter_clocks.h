// The ports of a ZC channel's PLD adapters that carry its DCM clocks to and from the core's row clock: on the
// TX adapter ("HSSI_PLDADAPT_TX", 3490) the second DCM/core-clock input (26940, taken when pld_clk1_sel is
// 0), the two RS-FEC inputs (26922, 26923) and the two DCM clock outputs (30175, 30177); on the RX adapter
// ("HSSI_PLDADAPT_RX", 3489) the two DCM inputs (26889, 26890). A real part reaches each of them from the
// core, as the adapter's first core-clock input (26939) is, and drives the core from the outputs, as the RX
// adapter's first DCM clock (30125) does: the inputs hang off the channel's core-to-transceiver boundary and
// the outputs feed its transceiver-to-core boundary. The ports came after the rest of the part: their REs
// are made last, so that no other block or RE changes its global id.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr uint32_t IPORT_PLD_ADAPT_CORE_SEL0 = 26940;
inline constexpr uint32_t IPORT_PLD_ADAPT_RSFEC_A = 26922;
inline constexpr uint32_t IPORT_PLD_ADAPT_RSFEC_B = 26923;
inline constexpr uint32_t IPORT_PLD_ADAPT_RX_DCM_1 = 26889;
inline constexpr uint32_t IPORT_PLD_ADAPT_RX_DCM_2 = 26890;
inline constexpr uint32_t OPORT_PLD_ADAPT_TX_DCM_1 = 30175;
inline constexpr uint32_t OPORT_PLD_ADAPT_TX_DCM_2 = 30177;

}  // namespace synth_xcvr

// Gives the two adapter types their ports; called with the other types, before any block is placed.
void synth_describe_zc_pld_adapter_clock_ports(SYNTH_DEVICE& device, DEV_ELEMENT_ENUM tx_adapter,
                                               DEV_ELEMENT_ENUM rx_adapter);
// Makes the ports' REs of every channel's adapters and routes them to and from the core (ZC parts only);
// called after every other block and RE of the part.
void synth_route_zc_pld_adapter_clocks(SYNTH_XCVR_DEVICE& part);
