// The second-generation memory-mapped interfaces of a ZC part, one a PLL group: a real part reconfigures a
// group's LC PLL and master CGB through the interface of their PLL block, whose `KSMM` output reaches their
// `KSMM` inputs. The route is what makes the interface's cell linked to the blocks it drives (an interface
// without such a link is reported as connected to nothing) and what leads the checker from a placed LC PLL
// or master CGB to the one interface location that can drive it.
//
//   synth_place_zc_ksmm2_interfaces(part);  // by synth_place_zc_adapter_blocks, after the part's other blocks
#pragma once

class SYNTH_XCVR_DEVICE;

// Places the interfaces and routes each to its group; nothing on other families.
void synth_place_zc_ksmm2_interfaces(SYNTH_XCVR_DEVICE& part);
