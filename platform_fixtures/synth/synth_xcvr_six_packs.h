// The six-packs of a ZB or ZC part: a real part's bank of six channels is a cluster of the device,
// "HSSI_SIX_PACK_CLUSTER", in which the x1 rule finds whether the channels one PLL drives over its x1
// clock line are locked to one bank, and the bank rules key a channel's bank. The bank's LC PLLs reach
// the x1 input (TX_CGB_X1) of every TX CGB of the bank and of no other: that connection joins each
// LC PLL's block and the duplex clusters of the bank's six channels into one cluster.
//
//   synth_add_xcvr_six_packs(part);  // by the generator, after synth_add_xcvr_pll_clusters
#pragma once

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// Chosen for generated parts among the device data's free cluster types (synth_xcvr_table.h).
inline constexpr int CLUSTER_SIX_PACK = 21;

}  // namespace synth_xcvr

// Adds the cluster to the part's device data. ZB and ZC parts only.
void synth_add_xcvr_six_packs(SYNTH_XCVR_DEVICE& part);
