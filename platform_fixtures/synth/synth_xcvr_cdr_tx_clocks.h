// The CDR PLLs a ZB or ZC part lends its transmitters: on a real part the CDR PLL of channels 1 and 4 of
// each bank (six-pack) also drives the bank's x1 clock line, so that it clocks the bank's TX channels
// when it serves no receiver (the checker's CDR PLL banks count those two channels). Each such CDR PLL's
// clock output reaches the x1 input (TX_CGB_X1) of every TX CGB of its bank, which the device data lists
// among the TX CGB's clock inputs.
//
//   synth_add_xcvr_cdr_tx_clocks(part);  // by the generator, after its own routes
#pragma once

class SYNTH_XCVR_DEVICE;

// Routes the CDR PLLs' clock outputs. ZB and ZC parts only.
void synth_add_xcvr_cdr_tx_clocks(SYNTH_XCVR_DEVICE& part);
