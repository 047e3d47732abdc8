// The LC PLLs' clock lines into the hard IP of their strip. A hard IP's PIPE clock comes from an LC PLL
// beside the channels it serves: every LC PLL has an output toward the hard IP, and only those of the
// groups at the hard IP's channels reach it, so that an LC PLL a user locks elsewhere for a hard IP's
// channels is told the location that would serve them. The ports get their REs after everything else
// (SYNTH_BLOCK_TYPE::late_output), so that adding them renumbers no block or RE of the parts.
#pragma once

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr uint32_t OPORT_PLL_HIP_CLOCK = 4361;   // LC PLL output toward the hard IP
inline constexpr uint32_t IPORT_HIP_PLL_CLOCK = 31461;  // hard-IP input of that clock

}  // namespace synth_xcvr

void synth_add_xcvr_hip_pll_lines(SYNTH_XCVR_DEVICE& part);
