/*
 * Gives each PLL cluster record of a ZC part two more links, both from the second interface's KSMM
 * output, and leaves other families untouched.
 */
#include "platform_fixtures/synth/synth_xcvr_ksmm2_clusters.h"

#include "platform/hinf/hinf_device_data_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pll_clusters.h"

#include <string>

using namespace synth_xcvr;

void synth_add_xcvr_ksmm2_clusters(SYNTH_XCVR_DEVICE& part) {
    const FAMILY_TABLE& t = part.table;
    if (std::string(t.tag) != "ZC") return;
    for (HINF_CLUSTER_DESC& record : part.device_data.m_clusters) {
        if (record.m_cluster_type != static_cast<HINF_CLUSTER_TYPE_ENUM>(CLUSTER_PLL)) continue;
        // Call this once per part: the links are appended without a look for existing ones.
        for (DEV_ELEMENT_ENUM reconfigured : {t.lc_pll, t.master_cgb})
            record.m_connections.push_back(
                synth_cluster_link(SECOND_KSMM_INTERFACE, OPORT_KSMM, 0, reconfigured, IPORT_KSMM, 0));
    }
}
