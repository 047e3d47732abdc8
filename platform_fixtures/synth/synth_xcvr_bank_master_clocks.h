// The x1 clock lines of a bank reach every master CGB of the bank: either PLL group's LC PLL or fPLL may
// clock the master CGB of the other group, so that one PLL can clock two master CGBs of a bank (a group
// bonded over both). The lines join the PLLs' output REs to the master CGBs' input REs, which exist
// already: no block or RE of the parts is renumbered.
#pragma once

class SYNTH_XCVR_DEVICE;

void synth_add_xcvr_bank_master_clocks(SYNTH_XCVR_DEVICE& part);
