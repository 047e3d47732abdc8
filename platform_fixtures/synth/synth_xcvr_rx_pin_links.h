// The links of the channels' RX pins, as the placer sees them.
//
// The suite's I/O module hands the placer a pin as one cell, its I/O cluster, and the framework links that
// cell to the transceiver port the pin's input buffer feeds once every module has built its design. An RX
// pin feeds its channel: the transceiver module has put the pin's I/O cluster, with the RX buffer it feeds,
// in the channel's RX channel cluster, and the framework attaches the channel's end of the link at that
// cluster cell, where the rules that follow a channel's pin look for it (the RX pin reference, the
// checker's reference-clock walk). The link runs from the I/O cluster cell (at the buffer's IBUF_DATA_OUT)
// to the RX channel cluster cell (at the RX buffer's pin input).
//
// Only ZB parts get these links. ZE channel pins have no I/O clusters of the placer
// (synth_xcvr_io_locations.h). On a ZC part of the first tile generation the RX pin reference clocks the CDR
// PLL it puts behind a reference pin from the SDM oscillator, whose clock a generated design cannot carry
// (the oscillator's clock leaves through a blackbox output): a ZC reference pin would stop the run.
//
//   after the transceiver module's create_design: synth_link_xcvr_rx_pins(*part, fpp_design, netlist);
#pragma once

class CDB_ATOM_NETLIST;
class FPP_DESIGN;
class SYNTH_XCVR_DEVICE;

// Returns the links made.
int synth_link_xcvr_rx_pins(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist);
