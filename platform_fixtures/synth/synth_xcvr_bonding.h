// What bonds the channels of a ZB or ZC part, as a real part's do: per channel an 8G TX PCS
// (HSSI_8G_TX_PCS, in the TX channel cluster, clocked by the TX CGB) and an 8G RX PCS
// (HSSI_8G_RX_PCS, in the RX channel cluster, clocked by the CDR PLL), each passing its
// synchronisation to its neighbours' PCS of the same kind in the strip (I_SYNC_IN_CHNL_UP from the
// channel above, I_SYNC_IN_CHNL_DOWN from the channel below): the routes PCS bonding chains follow.
// Per channel also a TX bonding pulse (HSSI_TX_BONDING_PULSE, in the TX channel cluster, clocked by the TX
// CGB), whose O_TX_BONDING_PULSE_OUT passes the pulse to the channel above's I_TX_BONDING_PULSE_BELOW.
// Every TX CGB of a bank also reaches the bank's master CGBs' clock input: a PIPE interface clocks its master CGB
// through its master channel's TX CGB.
// Parts with the TX-deskew atoms (SYNTH_XCVR_PART_SHAPE::tx_deskew) describe their TX PCS, with these
// ports, without placing it, and get the rest. Generated after every other block and route, so that those keep their
// ids.
//
//   synth_add_xcvr_bonding(part);  // by the generator, once its own blocks and data are made
#pragma once

#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr DEV_ELEMENT_ENUM RX_PCS_8G = element(3367);
// The PCS bonding synchronisation inputs (the device database's numbers, which the device data names as
// the PCS bonding up and down inputs), the PCS's synchronisation output and its clock input (chosen for
// generated parts).
inline constexpr uint32_t IPORT_SYNC_IN_CHNL_UP = 17201;
inline constexpr uint32_t IPORT_SYNC_IN_CHNL_DOWN = 17202;
inline constexpr uint32_t OPORT_SYNC_OUT = 31511;
inline constexpr uint32_t IPORT_PCS_CLOCK = 31512;
// The bonding pulse (the device database's element; ports chosen for generated parts).
inline constexpr DEV_ELEMENT_ENUM TX_BONDING_PULSE = element(3505);
inline constexpr uint32_t IPORT_BONDING_PULSE_CLOCK = 31513;
inline constexpr uint32_t IPORT_TX_BONDING_PULSE_BELOW = 31514;
inline constexpr uint32_t OPORT_TX_BONDING_PULSE_OUT = 31515;

}  // namespace synth_xcvr

// Defines the PCS types, places and routes them, and adds them to the channel clusters of the part's
// device data. ZB and ZC parts only.
void synth_add_xcvr_bonding(SYNTH_XCVR_DEVICE& part);
