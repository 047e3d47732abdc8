// The xN clock lines of a ZB or ZC strip, as a real part's: each bank (six channels) has a line that its
// master CGBs drive, that passes to the lines of the banks above and below it, and that reaches the
// bonding inputs of its bank's TX CGBs. So a master CGB bonds channels beyond its own bank (x12 and up),
// beside its direct x6 routes into its bank. Generated after every other block and route, so that those
// keep their ids.
//
//   synth_add_xcvr_xn_lines(part);  // by the generator, once its own blocks and data are made
#pragma once

class SYNTH_XCVR_DEVICE;

// Adds the lines and their routes. ZB and ZC parts only.
void synth_add_xcvr_xn_lines(SYNTH_XCVR_DEVICE& part);
