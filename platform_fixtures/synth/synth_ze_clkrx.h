// The receive-clock (CLKRX) multiplexers of a generated ZE part, as the ZE receive-clock distance rule reads
// them.
//
// A ZE strip's reference clock reaches its PLLs (`ZE_HSSI_PLL_WRAP`) through the strip's receive-clock tile:
// from the divider's `REFCLK_CORE` line into a routing element of type `ZE_VORLANE_YX_CLKRX_DN_MUX_RE` named
// "<divider block>_CLKRX_I_BUF_EN", then through one of the tile's down multiplexers, of the same type, named
// "<divider block>_CLKRX_DN_MUX<m>" and standing at z = m + 1: multiplexer m leads into the `PLL_REFCLK` of
// the PLLs of quad m (a PLL further down the strip than the last multiplexer takes the last one).
//
// The rule finds the tile's quad and shoreline behind the `I_BUF_EN` element: the strip's reference-clock pin,
// whose pad's transceiver location (pad string 26) reads "hssi_<band>_<quad>_<shoreline>"; the strip's pin is
// its first quad's, on the shoreline of its side (0 left, 1 right). The device data's distance record governs
// the down multiplexers (name fragment "CLKRX_DN_MUX") and marks those more than ZE_CLKRX_QUAD_REACH quads
// from the pin's quad out of reach; the rule wipes them before placement, so that a PLL of such a quad cannot
// take the pin's clock.
//
//   synth_add_ze_clkrx_muxes(part);  // by the generator, after every other element
#pragma once

#include <string>

class SYNTH_XCVR_DEVICE;
struct SYNTH_XCVR_STRIP;

namespace synth_xcvr {

// The farthest quad, counted from the reference-clock pin's own, that the pin's clock reaches.
inline constexpr int ZE_CLKRX_QUAD_REACH = 3;

}  // namespace synth_xcvr

// The transceiver location of a ZE strip's reference-clock pad.
std::string synth_ze_refclk_pad_location(const SYNTH_XCVR_STRIP& strip);
// Adds the receive-clock tiles and the distance record. ZE parts only.
void synth_add_ze_clkrx_muxes(SYNTH_XCVR_DEVICE& part);
