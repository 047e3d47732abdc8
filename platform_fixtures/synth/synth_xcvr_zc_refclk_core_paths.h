// The ZC reference-clock input element of each strip, a divider that can also clock the core: an
// "HSSI_PM_LVPECL" block (element 3465) that takes the strip's reference-clock pin's input buffer on its
// `REFCLK_IN`, and whose `REFCLK_TO_CORE` output (16829) reaches the PLLs' reference-clock inputs, as the
// strip's own divider does, and the `REFCLK_CORE_PATH` input (25134) of the strip's refclk-to-core block (an
// "HSSI_REFCLK_CORE_PATH", element 3478), whose `REFCLK_CORE` output (28627) meets the core fabric through a
// core-interface RE. The device data lists the element as a divider kind after the strip's own, so a pin
// that drives the PLLs with no divider in the design gets this one, and names the refclk-to-core atom that
// carries its core loads; the core-clock output-port list gives `REFCLK_TO_CORE`, which the LVPECL
// core-clock setting of the element's atoms reads. Both blocks take the strip's second-generation interfaces'
// `KSMM` output on their `KSMM` input, as the strip's PLLs do. The blocks come after every other block of the
// part, so that no block made before them changes its global id.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr DEV_ELEMENT_ENUM REFCLK_LVPECL = static_cast<DEV_ELEMENT_ENUM>(3465);
inline constexpr DEV_ELEMENT_ENUM REFCLK_CORE_PATH = static_cast<DEV_ELEMENT_ENUM>(3478);
inline constexpr uint32_t OPORT_REFCLK_TO_CORE = 16829;
inline constexpr uint32_t IPORT_REFCLK_CORE_PATH = 25134;

}  // namespace synth_xcvr

// Describes the two types on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_refclk_core_path_types(SYNTH_DEVICE& device);
// Places and routes the blocks on every strip of a ZC part and adds what the device data says of them
// (nothing on other families), whose types are described; before make_current.
void synth_place_zc_refclk_core_paths(SYNTH_XCVR_DEVICE& part);
