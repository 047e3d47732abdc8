#include "platform_fixtures/synth/synth_xcvr_zc_adapters.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_core_reach.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_ksmm2_clusters.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

constexpr uint16_t FPLL_REFCLK_SELECT_ADAPTER = 3426;

}  // namespace

void synth_describe_zc_adapter_types(SYNTH_DEVICE& device) {
    dsym_register_element(FPLL_REFCLK_SELECT_ADAPTER, "HSSI_CMU_FPLL_REFCLK_SELECT_PLD_ADAPT");
    device.define_block_type(static_cast<DEV_ELEMENT_ENUM>(FPLL_REFCLK_SELECT_ADAPTER))
        .input(IPORT_PLD_ADAPT_CORE, 1, UNROUTED)
        .output(OPORT_PLD_ADAPT_MUX, 1, UNROUTED);
    SYNTH_BLOCK_TYPE ksmm = device.define_block_type(SECOND_KSMM_INTERFACE);
    ksmm.late_output(OPORT_KSMM, synth::HSSI_OPORT_RE);
    synth_describe_xcvr_ksmm_controls(ksmm);
}

void synth_add_zc_adapter_data(HINF_DEVICE_DATA_DESC& data) {
    // The second interface is driven from core logic as the first is: its control inputs have no modelled
    // route, so the connectivity check takes them as they come.
    synth_exempt_xcvr_ksmm_controls(data, SECOND_KSMM_INTERFACE);
    for (HINF_SECTION_DESC& section : data.m_sections) {
        if (section.m_section != TRANSCEIVER_SECTION) continue;
        section.m_elements.push_back(static_cast<DEV_ELEMENT_ENUM>(FPLL_REFCLK_SELECT_ADAPTER));
        section.m_elements.push_back(SECOND_KSMM_INTERFACE);
    }
}

void synth_place_zc_adapter_blocks(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return;
    for (SYNTH_XCVR_STRIP& strip : part.strips) {
        const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
        part.device.add_block(static_cast<DEV_ELEMENT_ENUM>(FPLL_REFCLK_SELECT_ADAPTER), column, strip.y0, 8);
        // The first group's interface; the other groups' and the routes come last (synth_xcvr_zc_ksmm2_routes.h).
        strip.ksmm2_interfaces.push_back(part.device.add_block(SECOND_KSMM_INTERFACE, column, strip.y0, 9));
    }
    // The interfaces' cluster links come with their blocks: a link of a type without blocks fails the device data.
    synth_add_xcvr_ksmm2_clusters(part);
}
