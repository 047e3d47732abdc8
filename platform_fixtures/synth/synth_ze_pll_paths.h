// The clock lines of a generated ZE part's PLLs as the ZE bond-group rule reads them.
//
// A ZE PLL (`ZE_HSSI_PLL_WRAP`) stands in a quad's row and clocks the quads of its strip at most three
// quads away from its own (the rule's limit: a bonded channel four quads from its PLL is an error), over
// routing elements of type `ZE_HSSI_PLL_PATH_RE` that lead from the PLL's `PLL_CLOCK` into the
// `TX_CGB_CLOCK_IN` of each channel of the quad. A quad above the PLL's (a higher row) takes two lines, a
// non-delayed one named with `I_TOP` and a delayed one named with `I_TOP_DELAYED`; a quad below takes
// `I_BOT` and `I_BOT_DELAYED`; the PLL's own quad takes one non-delayed line, `I_MIDDLE`. A line's name is
// "<PLL block>_Q<quad>_<kind>", the quad counted from the strip's first.
//
// The reach stops at the strip's ends, as the strip's reference-clock divider reaches only its own
// strip's PLLs: every PLL a placement may choose for a channel is then one its reference clock reaches.
//
// The device data lists the PLL-path input ports, `TX_CGB_CLOCK_IN` of `ZE_XCVRIF_1CH`, and the
// PLL-path routing-element types, `ZE_HSSI_PLL_PATH_RE`. The channel's `DB_IPORT_ETH_TX_CH_CLK`, by which
// the rule finds a bonded channel's PLL in the netlist, is described without a route and exempt from the
// route check.
//
//   synth_add_ze_pll_paths(part);  // by the generator, last, so that every other element keeps its id
#pragma once

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// The farthest quad, counted from the PLL's own, that a ZE PLL's clock lines reach.
inline constexpr int ZE_PLL_QUAD_REACH = 3;

}  // namespace synth_xcvr

// Adds the clock lines and their device-data lists. ZE parts only.
void synth_add_ze_pll_paths(SYNTH_XCVR_DEVICE& part);
