// The blocks a whole part gets after its pads and pins: the ZC adapters, crypto core, pin blocks, 3V I/O
// enable block, TX data path and 3V output pins, the package-short tiles, the M-tile strip of an MK3 part,
// the ZB PCS-PMA interfaces, the routes of the TX data path and of the ZC PLD adapters' clock ports, the ZC
// KSMM2 interfaces of the PLL groups, the test-element blocks of ZB and ZC parts with their routes, and the ZC strips'
// reference-clock input and refclk-to-core blocks. They come last so that no block made before them changes its global
// id, which keeps the parts of the unit tests (made without them) and the reviewed logs' element names stable.
#pragma once

class SYNTH_XCVR_DEVICE;

// Places them on the part, each only on the family and variant that has it; before make_current.
void synth_place_xcvr_late_blocks(SYNTH_XCVR_DEVICE& part);
