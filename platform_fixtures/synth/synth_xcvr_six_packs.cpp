/*
 * Names the six-pack cluster type, then appends to the part's device data one cluster entry with a
 * single link, from the LC PLL's clock output to the TX CGB's x1 input.
 */
#include "platform_fixtures/synth/synth_xcvr_six_packs.h"

#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pll_clusters.h"

using namespace synth_xcvr;

// Each call appends another entry without looking for an earlier one.
void synth_add_xcvr_six_packs(SYNTH_XCVR_DEVICE& part) {
    const FAMILY_TABLE& t = part.table;
    const auto cluster = static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_SIX_PACK);
    hinf_set_debug_string(cluster, "HSSI_SIX_PACK_CLUSTER");
    // The LC PLL joins with its PLL block, each TX CGB with its whole channel.
    part.device_data.m_clusters.push_back({cluster,
                                           {synth_cluster_link(t.lc_pll, OPORT_PLL_CLOCK, CLUSTER_PLL, t.tx_cgb,
                                                               IPORT_TX_CGB_X1, CLUSTER_DUPLEX_CHANNEL)}});
}
