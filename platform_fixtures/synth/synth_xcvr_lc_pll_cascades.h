// The LC PLL cascades of a part with GT channels: on a real part an LC PLL can pass its clock on to the
// bank's other LC PLL, so that the two clock one GT group between them. Each LC PLL has two cascade
// outputs and two cascade inputs (A and B); the generated parts route the first output of each LC PLL of a
// bank to input A of the bank's other LC PLL, and the second output to its input B. The checker reads
// them to order a GT group's channels after the TX CGBs of the LC PLLs its first PLL cascades into. The
// ports get their REs after everything else (SYNTH_BLOCK_TYPE::late_output), so that adding them renumbers
// no block or RE of the parts.
//
//   synth_add_xcvr_lc_pll_cascades(part);  // by the generator, last; GT parts of ZB and ZC only
#pragma once

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr uint32_t OPORT_PLL_CASCADE_1 = 28575;
inline constexpr uint32_t OPORT_PLL_CASCADE_2 = 28576;
inline constexpr uint32_t IPORT_PLL_CASCADE_A = 25045;
inline constexpr uint32_t IPORT_PLL_CASCADE_B = 25044;

}  // namespace synth_xcvr

void synth_add_xcvr_lc_pll_cascades(SYNTH_XCVR_DEVICE& part);
