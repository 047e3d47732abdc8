// The PLL clusters of a ZB or ZC part: a real part's LC PLL and fPLL each stand in a block of their own
// together with the reference-clock multiplexer in front of them, so that the model finds a PLL's
// multiplexer beside it (the checker's reference-clock walk from a PLL, the floorplan report's "Ref Pin"
// trace from a PLL location). A cluster of the device data, "HSSI_PLL_CLUSTER", joins each multiplexer
// with the PLL its output drives: the LC PLL's HSSI_LC_REFCLK_SELECT_MUX, the fPLL's
// HSSI_CMU_FPLL_REFCLK_SELECT.
//
//   synth_add_xcvr_pll_clusters(part);  // by the generator, after synth_add_xcvr_channel_muxes
#pragma once

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// Chosen for generated parts among the device data's free cluster types (synth_xcvr_table.h).
inline constexpr int CLUSTER_PLL = 12;

}  // namespace synth_xcvr

// Adds the cluster to the part's device data. ZB and ZC parts only.
void synth_add_xcvr_pll_clusters(SYNTH_XCVR_DEVICE& part);
