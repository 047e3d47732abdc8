// The clock lines of fPLL cascades within a bank. A bank's fPLL may take its reference clock from the
// other fPLL of the bank (a PLL cascade), and a bank's fPLL reference-clock select, on a clock input of
// its own, the RX clock output of a channel of the bank (its PLD PCS interface's), so that a channel's
// recovered clock can clock a cascade fPLL: the clock-network rules warn of the jitter that gives. The
// select's input gets its REs after everything else (SYNTH_BLOCK_TYPE::late_input), so that adding it
// renumbers no block or RE of the parts.
#pragma once

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr uint32_t IPORT_SELECT_PLD_CLOCK = 31462;  // fPLL select input of a channel's clock output

}  // namespace synth_xcvr

void synth_add_xcvr_cascade_lines(SYNTH_XCVR_DEVICE& part);
