// The second-generation memory-mapped interface of a ZC PLL block: on a real part the LC PLL and the
// master CGB are each reconfigured by the HSSI_KSMM2_IF (element 3442) that stands in their block, and the
// checker finds a PLL's or master CGB's interface among the HSSI_KSMM2_IF cells of the cluster that holds
// it. Two connections of the "HSSI_PLL_CLUSTER" record join an interface with the LC PLL and with the master
// CGB its `KSMM` output drives (their `KSMM` input), so that a design's PLL and master CGB stand in the
// block of the interface that reconfigures them: one block when one interface drives both, two otherwise.
//
//   synth_add_xcvr_ksmm2_clusters(part);  // by synth_place_zc_adapter_blocks, with the interfaces' blocks
#pragma once

#include "platform_fixtures/synth/synth_xcvr_table.h"

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// ZC's own element: the families whose second interface is element 3538 (named alike) check it as a KSMM
// interface of the first kind, ZC checks this one as the interface that may reconfigure a hard-IP core.
inline constexpr DEV_ELEMENT_ENUM SECOND_KSMM_INTERFACE = element(3442);

}  // namespace synth_xcvr

// Adds the connections to the part's PLL cluster record. ZC parts only: theirs have the interface's blocks.
void synth_add_xcvr_ksmm2_clusters(SYNTH_XCVR_DEVICE& part);
