#include "platform_fixtures/synth/synth_xcvr_zc_mtile_refclk.h"

#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The multiplexer stands with the strip's RS-FEC block, on a slot of that column no other block takes.
constexpr int Z_REFCLK_MUX = 27;
// What the input REs' names start with; the input's port name follows.
constexpr const char* MUX_RE_NAME = "m3_refclk_mux_I_REFCLK";

DB_INPUT_PORT_TYPE mux_input(int n) { return static_cast<DB_INPUT_PORT_TYPE>(IPORT_MK3_MUX_REFCLK[n]); }

void describe_type(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(MK3_REFCLK_MUX), "HSSI_MK3_REFCLK_MUX");
    SYNTH_BLOCK_TYPE mux = device.define_block_type(MK3_REFCLK_MUX);
    for (int n = 1; n <= MK3_MUX_INPUTS; ++n) mux.input(mux_input(n), 1, synth::HSSI_IPORT_RE);
    mux.output(OPORT_MK3_MUX_REFCLK_OUT, 1, synth::HSSI_OPORT_RE);
}

// The inputs behind the crossbar are one rotation group, which the select parameter follows.
void add_device_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION) section.m_elements.push_back(MK3_REFCLK_MUX);
    HINF_IPORT_ROTATION_DESC rotation;
    rotation.m_element = MK3_REFCLK_MUX;
    HINF_IPORT_ROTATION_SELECT_DESC select;
    for (int n = 1; n <= MK3_MUX_ROTATED_INPUTS; ++n) {
        rotation.m_iports.push_back({mux_input(n), 0});
        select.m_enum_values.push_back(n);
    }
    rotation.m_designated_port = rotation.m_iports.front();
    select.m_parameters = {CGA_MK3_REFCLK_MUX_SELECT};
    // The selects run parallel to the groups: a group without one before this keeps selecting nothing.
    data.m_iport_rotation_selects.resize(data.m_iport_rotations.size());
    data.m_iport_rotations.push_back(rotation);
    data.m_iport_rotation_selects.push_back(select);
}

// The strip's dividers in the order they take the multiplexer's inputs.
std::vector<DEV_GLOBAL_ID> dividers_of(const SYNTH_XCVR_STRIP& strip) {
    std::vector<DEV_GLOBAL_ID> dividers = {strip.refclk_divider};
    for (const SYNTH_XCVR_GROUP_BLOCKS& blocks : strip.group_blocks) dividers.push_back(blocks.refclk_divider);
    return dividers;
}

}  // namespace

void synth_add_zc_mtile_refclk_mux(SYNTH_XCVR_DEVICE& part, int column, int row) {
    if (part.mtile.channels.empty() || part.strips.empty()) return;
    SYNTH_DEVICE& device = part.device;
    describe_type(device);
    add_device_data(part.device_data);

    const DEV_GLOBAL_ID mux = device.add_block(MK3_REFCLK_MUX, column, row, Z_REFCLK_MUX);
    part.mtile.refclk_mux = mux;
    for (int n = 1; n <= MK3_MUX_INPUTS; ++n)
        dev_die_info_set_name(device.die_info(), device.iport_re(mux, mux_input(n)), MUX_RE_NAME + std::to_string(n));

    const std::vector<DEV_GLOBAL_ID> dividers = dividers_of(part.strips.front());
    for (size_t k = 0; k < dividers.size() && k < MK3_MUX_ROTATED_INPUTS; ++k) {
        if (dividers[k] == DEV_ILLEGAL_GLOBAL_ID) continue;
        const int n = static_cast<int>(k) + 1;
        device.connect(
            device.oport_re(dividers[k], OPORT_REFCLK_CORE),
            {device.iport_re(mux, mux_input(n)), device.iport_re(mux, mux_input(n + MK3_MUX_ROTATED_INPUTS))});
    }
    for (const SYNTH_XCVR_MTILE_CHANNEL& channel : part.mtile.channels)
        device.connect(device.oport_re(mux, OPORT_MK3_MUX_REFCLK_OUT),
                       device.iport_re(channel.xcvr, IPORT_XCVR_REFCLK));
}
