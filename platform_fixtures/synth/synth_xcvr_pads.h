// Pads of generated transceiver parts (synth_xcvr_device.h): per channel an RX pad on the
// channel's RX pad block and a TX pad on its TX pad block, per strip one reference-clock pad,
// and on the ZC and ZE families one PCI Express pad and one GPIO pad per strip. The pads'
// tile is the family's: "y4430c" (ZB, an earlier generation), "y4420d" (ZC, filed as
// "y4420c") and "zdq_hssi_top" (ZE, filed as "ze_hssi_top"). Standards as synth_pads.h.
#pragma once

class SYNTH_XCVR_DEVICE;

const char* synth_xcvr_pad_tile(const SYNTH_XCVR_DEVICE& part);
// Gives the part its pad information (replacing any earlier one).
void synth_add_xcvr_pads(SYNTH_XCVR_DEVICE& part);
