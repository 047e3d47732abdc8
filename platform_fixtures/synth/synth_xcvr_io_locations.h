// The I/O periphery of a generated ZB or ZC part (synth_xcvr_device.h) as the suite's I/O module
// lays it out for the placer before the transceiver module builds its device: one I/O cluster per
// pin, holding the pin's buffer and its pad. An input
// buffer's data output and an output buffer's data input carry their routing nodes, and the cluster's
// pin node drives the input buffer's output node (the placer models an input buffer as a wire from
// its pin), so that a routing walk from a transceiver block back to a pin ends at the pin's cluster.
// Locations and nodes are named, placed and given payloads as the die gives them. ZE parts get the
// locations of their channel pins' pads alone, in their quads' columns: the reset-sequencer rule reads the
// shoreline of a pin located there. A ZE strip's reference-clock pin and its HVIO pin (whose input buffer
// carries the "HVIO-IBUF" resource) get their clusters, each pad named as its pin: the PLLs'
// reference-clock precedence looks a location assignment up by that name and judges the cluster above it.
//
//   auto part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB});
//   part->make_current();
//   synth_add_xcvr_io_locations(*part, fpp_device);   // then the transceiver module's create_device
#pragma once

class FPP_DEVICE;
class SYNTH_XCVR_DEVICE;

void synth_add_xcvr_io_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
