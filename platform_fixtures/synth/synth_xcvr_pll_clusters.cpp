/*
 * Records in the part's device data which multiplexer output feeds which PLL input. One cluster
 * record holds both links; no block is placed or wired here.
 */
#include "platform_fixtures/synth/synth_xcvr_pll_clusters.h"

#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform_fixtures/synth/synth_xcvr_channel_muxes.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

void synth_add_xcvr_pll_clusters(SYNTH_XCVR_DEVICE& part) {
    const FAMILY_TABLE& t = part.table;
    const auto cluster = static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_PLL);
    hinf_set_debug_string(cluster, "HSSI_PLL_CLUSTER");
    // Both links use the same output and input port types, so only the two element types vary.
    auto join = [](DEV_ELEMENT_ENUM mux, DEV_ELEMENT_ENUM pll) {
        return HINF_CLUSTER_INFO{mux,
                                 static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_REFCLK_SELECT_MUX_OUT),
                                 HINF_CLUSTER_TYPE_NONE,
                                 pll,
                                 static_cast<DB_INPUT_PORT_TYPE>(IPORT_PLL_REFCLK),
                                 HINF_CLUSTER_TYPE_NONE};
    };
    // The record is appended without looking for an earlier one, so a second call would add the
    // cluster twice.
    part.device_data.m_clusters.push_back(
        {cluster, {join(LC_REFCLK_SELECT_MUX, t.lc_pll), join(FPLL_REFCLK_SELECT, t.fpll)}});
}
