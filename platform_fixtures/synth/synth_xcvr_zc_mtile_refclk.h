// The reference-clock multiplexer of the M-tile strip (synth_xcvr_zc_mtile.h): an "HSSI_MK3_REFCLK_MUX" block
// whose eight inputs `I_REFCLK1` to `I_REFCLK8` take the reference-clock dividers of the part's first strip
// and whose `O_REFCLK_OUT` reaches every M3 channel's `I_XCVR_REFCLK`. The k-th divider of that strip (its own,
// then those of its PLL groups 1, 2, ...) reaches two inputs: `I_REFCLK<k+1>`, one of the first four, which
// stand behind the multiplexer's input crossbar (a rotation group the mux's select parameter 17056 follows),
// and `I_REFCLK<k+5>`, one of the last four, which are the dividers' dedicated inputs and have no crossbar.
// The input REs bear the input's name ("m3_refclk_mux_I_REFCLK<n>"), by which the MK3 rotation marks those
// behind the crossbar as balanced inputs: a pin that asks for skew balancing keeps its divider off them.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// The MK3 reference-clock multiplexer (the element the plug-in knows it by) and its ports: the input its
// select value n chooses, `I_REFCLK<n>`, is port type IPORT_MK3_MUX_REFCLK[n] (the device database's, which
// the BTI check follows from the select value; select 0 names an input the multiplexer has no pin for).
inline constexpr DEV_ELEMENT_ENUM MK3_REFCLK_MUX = static_cast<DEV_ELEMENT_ENUM>(3506);
inline constexpr uint32_t IPORT_MK3_MUX_REFCLK[] = {27028, 27029, 27137, 27138, 27139, 27140, 27141, 27142, 27143};
inline constexpr int MK3_MUX_INPUTS = 8;
inline constexpr uint32_t OPORT_MK3_MUX_REFCLK_OUT = 31711;
// The inputs behind the crossbar: `I_REFCLK1` to `I_REFCLK4`.
inline constexpr int MK3_MUX_ROTATED_INPUTS = 4;
// The multiplexer's selected input (an enumerated parameter, n for `I_REFCLK<n>`).
inline constexpr uint32_t CGA_MK3_REFCLK_MUX_SELECT = 17056;

}  // namespace synth_xcvr

// Adds the multiplexer to the M-tile strip once its channels stand, at (column, row) of the strip's column
// (nothing on a part without them).
void synth_add_zc_mtile_refclk_mux(SYNTH_XCVR_DEVICE& part, int column, int row);
