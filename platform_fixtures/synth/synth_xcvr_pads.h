// Pads of generated transceiver parts (synth_xcvr_device.h): per channel an RX pad on the
// channel's RX pad block and a TX pad on its TX pad block, per strip one reference-clock pad,
// one PCI Express reset pad per strip (on ZB and ZC the pad of the hard IP's reset pin), and on
// the ZC and ZE families one GPIO pad per strip; after all of these, the further reference-clock
// pads of ZB and ZC strips (one per PLL group g >= 1). Pin names are unique on the part:
// "rx_serial_ch<n>" and "tx_serial_ch<n>" with channels numbered across the strips,
// "refclk_inp_<s>", "perst_n_<s>" and "gpio_<s>" for strip s, "refclk_inp_<s>_<g>". The pads'
// tile is the family's: "y4430c" (ZB, an earlier generation), "y4420d" (ZC, filed as
// "y4420c") and "zdq_hssi_top" (ZE, filed as "ze_hssi_top"). Standards as synth_pads.h.
// Pad texts (string 4), the pin's name in the plug-in's messages: channel pads
// "GXB<side><band>_<RX|TX>_CH<c>p" (side L for even strips, R for odd ones, band = strip / 2, c the
// channel of the strip), per strip "REFCLK<strip><side>", "PERST<strip><side>" and "GPIO<strip><side>",
// and "REFCLK<strip><side><g>". Of these only the reference-clock pads' texts hold "CLK", which the
// plug-in takes for the mark of a reference-clock pin.
// Channel pads' transceiver location text (string 26): "hssi_<band>_<0 left | 1 right>_<c>".
// ZC channel and strip reference-clock pads name their strip's I/O bank (string 24, "U<20 + 2s>_VQT",
// synth_xcvr_rails.h).
#pragma once

class SYNTH_XCVR_DEVICE;

const char* synth_xcvr_pad_tile(const SYNTH_XCVR_DEVICE& part);
// Gives the part its pad information (replacing any earlier one).
void synth_add_xcvr_pads(SYNTH_XCVR_DEVICE& part);
// Makes the channel pins of the part's left side (the even strips) GT-capable (after
// synth_add_xcvr_pads): a package pin per RX and TX channel pad, named as the pad's pin, with the
// GT-capable attribute (pin bool 46) on the left side's pins only, the pad's text as its string 11 and
// the pad as its pad. A part without a package gets one.
void synth_add_xcvr_gt_pins(SYNTH_XCVR_DEVICE& part);
