#include "platform_fixtures/synth/synth_xcvr_zc_pin_blocks.h"

#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

using namespace synth_xcvr;

namespace {

// The blocks' slots beside the first strip's crypto core (synth_xcvr_zc_crypto.h), from the one after its.
constexpr int FIRST_SLOT = 11;

}  // namespace

void synth_describe_zc_pin_block_types(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(Y4410C), "HSSI_Y4410C");
    dsym_register_element(static_cast<uint16_t>(NHIP2_CORE), "HSSI_NHIP2_CORE");
    dsym_register_element(static_cast<uint16_t>(Y4420C), "HSSI_Y4420C");
    using synth::HSSI_IPORT_RE;
    device.define_block_type(Y4410C)
        .input(IPORT_HIP_PERST, 1, HSSI_IPORT_RE)
        .input(IPORT_TILE_REFCLK, 1, HSSI_IPORT_RE);
    device.define_block_type(NHIP2_CORE).input(IPORT_HIP_PERST, 1, HSSI_IPORT_RE);
    // The reference-clock inputs a package may short come late: the tile's other blocks keep their ids.
    device.define_block_type(Y4420C)
        .input(IPORT_HIP_PERST, 1, HSSI_IPORT_RE)
        .late_input(IPORT_Y4420C_REFCLK_INP_4, HSSI_IPORT_RE)
        .late_input(IPORT_Y4420C_REFCLK_INN_4, HSSI_IPORT_RE);
}

void synth_add_zc_pin_block_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION)
            section.m_elements.insert(section.m_elements.end(), {Y4410C, NHIP2_CORE, Y4420C});
}

void synth_place_zc_pin_blocks(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    const int column = strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3;
    SYNTH_DEVICE& device = part.device;
    // Each input takes its pin's buffer over a route of its own, as the strip's hard IP takes its reset.
    const auto route = [&](DEV_GLOBAL_ID buffer, DEV_GLOBAL_ID block, uint32_t input) {
        const DEV_GLOBAL_ID hop = device.add_re(synth::HSSI_ROUTE_RE, column, strip.y0, block);
        device.chain({device.oport_re(buffer, OPORT_IBUF_DATA_OUT), hop, device.iport_re(block, input)});
    };
    int slot = FIRST_SLOT;
    for (DEV_ELEMENT_ENUM element : {Y4410C, NHIP2_CORE, Y4420C}) {
        const DEV_GLOBAL_ID block = device.add_block(element, column, strip.y0, slot++);
        route(strip.perst_io_in, block, IPORT_HIP_PERST);
        if (element == Y4410C) route(strip.refclk_io_in, block, IPORT_TILE_REFCLK);
        if (element == Y4420C) part.y4420c_tiles.push_back(block);
    }
}
