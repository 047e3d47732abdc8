// The M-tile transceiver strip of a ZC part made with the MK3 tile (device data tile "mk3"): four
// channels, each an "HSSI_XCVR" block (the tile's transceiver leaf, which makes its strip one of type 6)
// with its own RX and TX pins, held with the pins' I/O clusters in an M3 duplex channel cluster
// ("HSSI_M3_DUPLEX_CHANNEL_CLUSTER"): the input buffer drives the transceiver's `I_RX_SERIAL`, its
// `O_TX_SERIAL` drives the output buffer. Beside each transceiver stands a TX bonding pulse
// (synth_xcvr_bonding.h), clocked from the transceiver's `O_TX_PULSE_CLOCK` and in the same cluster, whose
// `O_TX_BONDING_PULSE_OUT` reaches the channel above's `I_TX_BONDING_PULSE_BELOW`: the chain the bonding
// feature registers as one bonded cell group of M3 channels. The tile's RS-FEC block ("HSSI_RSFEC")
// reaches the transceiver of channel n from bit n of its `O_FEC_TX_CLK`, on the transceiver's `I_FEC_TX_CLK`, and
// takes that transceiver's received data from its `O_FEC_RX_DATA` on bit n of `I_FEC_RX_DATA`: the floorplan
// finds the RS-FEC sites of a strip from its channels' transceivers and the channels a site serves from the
// block, so the block and its channels reach each other both ways. The strip's first reference-clock divider reaches
// each transceiver's `I_XCVR_REFCLK`, where the checker finds the channel's reference-clock pin; so does the tile's
// reference-clock multiplexer, which the strip's dividers feed (synth_xcvr_zc_mtile_refclk.h). The strip's KSMM
// interface reaches each transceiver's `KSMM` input, through which the data-rate check finds it reconfigurable. The
// pins are "PIN_m3_rx_ch<k>" and "PIN_m3_tx_ch<k>", whose transceiver location files the channels in a strip of their
// own (band 2 on the right). Such a part models no PMA-aux block unless a design uses one: the checker counts M3
// channels on strips of them only, never on a part that files its channels by PMA-aux block. Blocks, routes, pads and
// device data are made after every other block of the part and only on such a part, so every other part stays as it
// was.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <vector>

class FPP_DEVICE;
class FPP_LOCATION;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// The M-tile transceiver leaf (an element chosen for generated parts) and its ports.
inline constexpr DEV_ELEMENT_ENUM M3_XCVR = static_cast<DEV_ELEMENT_ENUM>(3560);
inline constexpr uint32_t IPORT_XCVR_RX_SERIAL = 31701;
inline constexpr uint32_t IPORT_XCVR_REFCLK = 31702;
inline constexpr uint32_t OPORT_XCVR_TX_SERIAL = 31701;
inline constexpr uint32_t OPORT_XCVR_PULSE_CLOCK = 31702;
inline constexpr uint32_t IPORT_XCVR_FEC_TX_CLK = 31703;
// The received data the transceiver hands to the RS-FEC block for decoding.
inline constexpr uint32_t OPORT_XCVR_FEC_RX_DATA = 31704;
// The tile's RS-FEC block (an element chosen for generated parts): bit n of its `O_FEC_TX_CLK` clocks the
// transceiver of the n-th channel of the group of four.
inline constexpr DEV_ELEMENT_ENUM M3_RSFEC = static_cast<DEV_ELEMENT_ENUM>(3561);
inline constexpr uint32_t OPORT_FEC_TX_CLK = 31703;
// Bit n takes the received data of the n-th channel's transceiver.
inline constexpr uint32_t IPORT_FEC_RX_DATA = 31704;
// The cluster type of the M3 duplex channel cluster (chosen for generated parts).
inline constexpr int CLUSTER_M3_DUPLEX_CHANNEL = 19;
// The channels of the strip: one group of four.
inline constexpr int M3_CHANNELS = 4;

}  // namespace synth_xcvr

struct SYNTH_XCVR_MTILE_CHANNEL {
    DEV_GLOBAL_ID xcvr = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID pulse = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID io_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID io_out = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID rx_pad = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_pad = DEV_ILLEGAL_GLOBAL_ID;
};

struct SYNTH_XCVR_MTILE {
    std::vector<SYNTH_XCVR_MTILE_CHANNEL> channels;
    DEV_GLOBAL_ID rsfec = DEV_ILLEGAL_GLOBAL_ID;
    // The reference-clock multiplexer (synth_xcvr_zc_mtile_refclk.h).
    DEV_GLOBAL_ID refclk_mux = DEV_ILLEGAL_GLOBAL_ID;
};

// Adds the strip to a ZC part whose device data names the MK3 tile (nothing otherwise); after the variant is
// set and every other block is placed, before the part is made current.
void synth_add_zc_mtile_strip(SYNTH_XCVR_DEVICE& part);

// Files the strip's pin clusters in the first strip's I/O bank ("IO_BANK" location `bank`), whose dividers
// clock the tile: rules that name a channel's bank read it from the bank above its pads. After the I/O
// locations are made; nothing without the strip.
void synth_add_zc_mtile_bank_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device, FPP_LOCATION* bank);
