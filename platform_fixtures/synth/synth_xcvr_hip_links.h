// The reset pins of the hard IPs of a ZB or ZC part, as the placer sees them.
//
// On the placer's device a hard IP's reset pin reaches the hard IP through its strip's reset route: the
// pin's pad drives the route its input buffer stands on. The pad's location gets an output node into the
// nodes the buffer's output feeds, once the transceiver module has built those (after its create_device).
//
// In the placer's design the framework links the I/O module's cells to the hard IP once every module has
// built its design: a hard IP's reset input (PIN_PERST_N, which design files may call HIP_PERST) is fed by
// a pin's input buffer, and the suite's I/O module hands the placer that pin as one cell, its I/O cluster.
// So the link runs from the pin's I/O cluster cell (at the buffer's IBUF_DATA_OUT) to the hard-IP cell (at
// PIN_PERST_N), where the plug-in's reset-pin rules look for the pin behind a hard IP. The same holds for
// every block of the part with such a reset input, and for a Y4410C tile's reference-clock input
// (I_REFCLK_INP, synth_xcvr_zc_pin_blocks.h). The transceiver module makes no such link itself:
// the I/O blocks are another module's.
//
//   after the transceiver module's create_device: synth_route_xcvr_hip_reset_pins(*part, fpp_device);
//   after its create_design:                      synth_link_xcvr_hip_reset_pins(*part, fpp_design, netlist);
#pragma once

class CDB_ATOM_NETLIST;
class FPP_DESIGN;
class FPP_DEVICE;
class SYNTH_XCVR_DEVICE;

// Returns the pads routed.
int synth_route_xcvr_hip_reset_pins(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
// Returns the links made.
int synth_link_xcvr_hip_reset_pins(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist);
