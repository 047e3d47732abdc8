// What the unused-channel work-around against bias-temperature instability (BTI) needs of a generated
// ZB part beyond its transceivers: a base device on the list of parts that preserve unused channels,
// and a CLKUSR pin (synth_clkusr_pin.h) that the placer sees, with the cell of the design's pad that
// the I/O module fixed on it, since the inserted CDR PLLs take their clock from that pad's atom.
//
//   synth_set_xcvr_base_device(*part, SYNTH_LISTED_ZB_BASE_DEVICE);
//   synth_add_clkusr_location(*part, fpp_device);              // with the other I/O locations
//   synth_place_clkusr_cell(io_module, fpp_device, clkusr_pad);   // with the other I/O cells
#pragma once

#include "platform/dev/dev_enums.h"

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_DEVICE;
class FPP_LOCATION;
class PCC_MODULE;
class SYNTH_XCVR_DEVICE;

// The first of the listed ZB base devices (930, 944, 959, 962, 971).
inline constexpr int SYNTH_LISTED_ZB_BASE_DEVICE = 930;

// Records `base_device` as the base device of the part's device (0: the device is its own base).
void synth_set_xcvr_base_device(const SYNTH_XCVR_DEVICE& part, int base_device);
// The pad block of the part's CLKUSR pin (pad boolean 87); DEV_ILLEGAL_GLOBAL_ID without one.
DEV_GLOBAL_ID synth_clkusr_pad_gid(SYNTH_XCVR_DEVICE& part);
// The placer's location of the CLKUSR pad block (an IO_PAD whose payload is the block); null when the
// part has no CLKUSR pin and on ZE parts (which get no I/O locations, synth_xcvr_io_locations.h).
FPP_LOCATION* synth_add_clkusr_location(SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
// Whether the I/O module takes `pad` for an input pin: an I/O pad that feeds an I/O input buffer, both
// by their kinds (basic types 205 and 203), as the plug-in takes the CLKUSR pin's atoms.
bool synth_is_input_pin_pad(const CDB_ATOM_NODE* pad);
// Whether the I/O module takes `pad` for an output pin: an I/O pad without an input buffer that an I/O
// output buffer drives at its OUTPUT_PIN_IN input, both by their kinds (basic types 205 and 204).
bool synth_is_output_pin_pad(const CDB_ATOM_NODE* pad);
// The I/O module's cell of `pad`, placed on the CLKUSR location (so the placer leaves it there); null
// when the device has no such location, the pad is neither an input nor an output pin or it already has
// a cell. The CLKUSR pin is a user I/O pin too: a design may drive it as an output.
FPP_CELL* synth_place_clkusr_cell(SYNTH_XCVR_DEVICE& part, PCC_MODULE& io_module, const FPP_DEVICE& device,
                                  const CDB_ATOM_NODE* pad);
