// The power side of generated transceiver parts (synth_xcvr_device.h).
//
// Every family: each block of a strip carries its strip index as coordinate 13 of its device
// location: on ZB the side (0 left, 1 right: a block at x > 10 is right), elsewhere 3 * side + band
// (band k holds strips 2k and 2k + 1).
//
// ZC and ZE parts get their rails from synth_xcvr_rails.h. ZB parts get their power topology:
// - a design-intent instance per tile, at the tile's position, named "y4430c_<side><n>" (side "L" or
//   "R", n counting the side's tiles); the tiles are the power regions 1, 2, ... in strip order
//   (skipping 17 and 18, up to 158): one a tile in a part of up to 156 tiles; in a larger part the
//   fewest neighbouring tiles of a strip that make the regions fit share one, which is named after its
//   first tile and answers to each of its tiles' names (dev_enum_translator_add_name);
// - regions 17 "XCVR_STRIP_L" and 18 "XCVR_STRIP_R", the lower and the higher strip value;
// - supplies 30 "VCCT_GXB" and 32 "VCCR_GXB" (1030 or 1120 mV), 33 "VCCH_GXB" (1800 mV) and
//   34 "VCCEHT" (1200 or 1800 mV), in the part's power-supply information;
// - supply rows (element table 32: supply, region 0) of the channel and PLL blocks: TX buffer 30,
//   33, 34; RX buffer 32, 33, 34; CDR PLL 32; TX CGB 30; LC PLL 32, 33; fPLL 32; master CGB 30 (the
//   strip supply 34 is what makes a strip used: both buffers draw it, so a strip of receivers alone
//   keeps its auxiliary blocks and rails on);
// - per side with tiles, four package nets: "VCCR_GXB_<side>", "VCCT_GXB_<side>" and
//   "VCCH_GXB_<side>", each with one pin per region of the side's tiles (pin supply the net's, pin
//   region the region) and one row per tile, and "VCCEHT_<side>" with one pin in the side's strip
//   region and one row per tile. A net's base name is its name. A net feeds the tiles of every strip
//   of its side: the plug-in knows a ZB part's strips by coordinate 13, which has two values, the
//   sides, and its strip-wide rule runs the transceiver rails of a side at one voltage, so rails of
//   their own for the strips of a side would only be raised to the side's highest after placement.
#pragma once

class SYNTH_XCVR_DEVICE;

// Called by the generator once the part's blocks are placed.
void synth_add_xcvr_power(SYNTH_XCVR_DEVICE& part);
