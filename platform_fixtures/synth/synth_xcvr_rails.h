// The power rails of generated ZC and ZE parts (synth_xcvr_device.h), as their package and die
// describe them; the ZB side is synth_xcvr_power.h.
//
// ZC parts (and their ZD variant, SYNTH_XCVR_PART_SHAPE::zd):
// - the tiles of a strip are paired under tile blocks (element 2233, "hssi_<strip>_<j>" in the
//   design intent, at the strip's column, the row of the block's first tile, z 10), each with an
//   auxiliary sub-block (2115, z 11); the design intent names the block's children "xhssi_tile_0",
//   "xhssi_tile_1" (for a second tile) and "xhssi_aux"; the device data lists 2233 as its tile type;
//   the strip's auxiliary blocks (PMA_AUX, PM_UC) lie in the auxiliary sub-block of its last tile block;
// - supplies 30 "VCCT_GXB", 32 "VCCR_GXB" (1030 or 1120 mV), 33 "VCCH_GXB" (1800 mV, which no block
//   draws), 34 "VCCEHT" (1200 or 1800 mV), 127 "VCCPLLDIG_HPS" (900 mV) and 480 "VCCEHT_MK2" (1200 or
//   1800 mV);
// - supply rows (element table 32: supply, region 0) of the channel and PLL blocks: TX buffer, TX
//   CGB and master CGB draw 30, RX buffer, CDR PLL, LC PLL and fPLL 32; the parameter helpers allow
//   either voltage of 30 and 32 up to 12.5 Gbps and 1120 mV above it (as on ZB parts), so the ZC
//   cells require voltages of the tile rails that feed their tiles;
// - each strip s powers from the I/O bank "U<20 + 2s>_VQT".
// ZC package (die-bump rows: die instance, rail with tile suffix, number text, I/O bank):
// - per six-pack (tile) t of tile block j of strip s, a "VCCR_GXB" and a "VCCT_GXB" net with one pin
//   (of the net's supply), "<rail>_<s>_<j>" ("_<t>" appended for t > 0), the net named like its pin
//   but "<rail>_<s>" for the strip's first six-pack, and one row, its rail "VCCR_GXB" or "VCCT_GXB" +
//   side letter (L even strips, R odd) + "_1" (left) or "_4" (right) + the tile's letter (C first, D
//   second), so each six-pack has a power region of its own; "VCCEHT_<s>": one pin, a row per
//   tile block with the rail "VCCEHT" + side + suffix + "C";
// - "VCCEHT_MK2": one pin, and per strip a row of the strip's first tile block numbered "B1600"
//   with the strip's I/O bank.
// ZD package (rows: "-", die-bump rail, tile code, I/O bank): "VCCEHT" with a row per strip naming
// the strip's bank; "VCCPLLDIG_HPS" with the bank "HPS" (the HPS location); "VCCR_GXB" (a supply the
// ZD model never takes) and "VCCN3V" (passed over by name).
// ZE package (rows: "-", die-bump rail, tile code, die instance): "VCC_HSSI" (421) and "VCCEHT_YX"
// (423) of the monolithic transceiver die "U0"; "VCCERT_YX" (422) of the die "U1"; per bank b
// (synth_ze_banks.h) "VCCERT_YX_<b>" (422, which may be 0 mV) of the die "U0", off while the bank is
// powered down; "VCCL_HPS" (480) on the HPS; "VCCIO_SDM" (no transceiver or HPS rail). Each has one pin.
// Supplies 30, 32 and 33 keep their names ("VCCT_GXB", "VCCR_GXB", "VCCH_GXB") without a rail of their own.
#pragma once

#include <cstddef>
#include <string>

class FPP_DEVICE;
class SYNTH_XCVR_DEVICE;

// Called by the generator for ZC and ZE parts once their blocks are placed.
void synth_add_xcvr_rails(SYNTH_XCVR_DEVICE& part);
// The placer locations the rails lead to, as the I/O and HPS modules lay them out: ZC parts an
// "IO_BANK" per strip (the first strip's holding the M-tile's pin clusters), the ZD variant also an "HPS_HPS" location
// named "HPS", ZE parts a "SOC_HPS" location named "SOC_HPS".
void synth_add_xcvr_rail_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
// The I/O bank of a ZC strip.
std::string synth_xcvr_io_bank_name(int strip);
// The design-intent name of tile block `block` of ZC strip `strip`, which its rails' rows name.
std::string synth_xcvr_zc_tile_block_name(int strip, size_t block);
