// The feedback paths of a ZB or ZC part's PLL groups, as a real part's: a master CGB passes its clock
// back (its PLL output, HSSI_OPORT_MASTER_CGB_PLL) to the feedback input of its group's LC PLL and fPLL,
// so that a PLL in feedback-compensation mode locks to the clock that reaches the bonded channels. The
// device data names that path per PLL kind (its PLL feedback record) and lists the master CGB's PLL
// input (its element input-port list), from which the bonding feature finds a master CGB's PLLs.
// Generated after every other block and route, so that those keep their ids.
//
//   synth_add_xcvr_feedback_lines(part);  // by the generator, once its own blocks and data are made
#pragma once

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// The master CGB's output back to its PLLs (the device database's number, as the plug-in names it) and a
// PLL's feedback input (chosen for generated parts).
inline constexpr uint32_t OPORT_MASTER_CGB_PLL = 16756;
inline constexpr uint32_t IPORT_PLL_FEEDBACK = 31523;

}  // namespace synth_xcvr

// Adds the paths and their device data. ZB and ZC parts only.
void synth_add_xcvr_feedback_lines(SYNTH_XCVR_DEVICE& part);
