// What the ZC TX deskew reads of a ZC part with the TX-deskew data (SYNTH_XCVR_PART_SHAPE::tx_deskew),
// beside the device data's deskew atom types: the bonding line of each tile, a tree of the chip
// database's BLC network from the line's multiplexer ("PCLK_X6_CGB_BOT") through one setting a channel
// ("PCLK_X6_BOT_CH0" to "PCLK_X6_BOT_CH5", configurable REs of the clock-multiplexer RE type) to the
// channel's TX CGB bonding input; the instance names that number the master CGBs within their tile
// block ("mcgb0", ...) and the tile blocks within their strip (the design-intent names); and a die block
// over the tile blocks, so that the deskew's walk up the hierarchy examines them. Generated last, so
// that every other block and route keeps its id.
//
//   synth_add_xcvr_zc_deskew(part);  // by the part's constructor
#pragma once

#include "platform_fixtures/synth/synth_xcvr_table.h"

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// The die block over a ZC part's tile blocks (chosen for generated parts).
inline constexpr DEV_ELEMENT_ENUM ZC_DIE_BLOCK = element(3850);

}  // namespace synth_xcvr

// ZC parts with the TX-deskew data only; nothing for the others.
void synth_add_xcvr_zc_deskew(SYNTH_XCVR_DEVICE& part);
