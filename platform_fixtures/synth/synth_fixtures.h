// Small hand-built devices for unit tests. Each is made current when it is returned.
#pragma once

#include "platform_fixtures/synth/synth_device.h"

#include <memory>

// One transceiver tile holding a TX block and an RX block. The TX block's data output RE
// reaches the RX block's data input RE through three transceiver routing REs; a core-fabric
// RE is driven by the first of them and drives the second:
//
//   tx_out -> route[0] -> route[1] -> route[2] -> rx_in
//                 \-> core --/
struct SYNTH_TX_RX_DEVICE {
    SYNTH_DEVICE device;
    DEV_GLOBAL_ID tile = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_block = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID rx_block = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID tx_out = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID rx_in = DEV_ILLEGAL_GLOBAL_ID;
    DEV_GLOBAL_ID route[3] = {DEV_ILLEGAL_GLOBAL_ID, DEV_ILLEGAL_GLOBAL_ID, DEV_ILLEGAL_GLOBAL_ID};
    DEV_GLOBAL_ID core = DEV_ILLEGAL_GLOBAL_ID;
};
std::unique_ptr<SYNTH_TX_RX_DEVICE> synth_make_tx_rx_device();
