#include "platform_fixtures/synth/synth_xcvr_zc_3vio.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

// The block's slot beside the first strip's crypto core, after the pin blocks' (synth_xcvr_zc_pin_blocks.h).
constexpr int SLOT = 14;

}  // namespace

void synth_describe_zc_3vio_type(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(AIB_3VIO_OE), "AIB_3VIO_OE");
    device.define_block_type(AIB_3VIO_OE).output(OPORT_3VIO_OE_OUT, 1, UNROUTED);
}

void synth_add_zc_3vio_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION) section.m_elements.push_back(AIB_3VIO_OE);
}

void synth_place_zc_3vio_block(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
    part.device.add_block(AIB_3VIO_OE, column, strip.y0, SLOT);
}
