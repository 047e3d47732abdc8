#include "platform_fixtures/synth/synth_xcvr_zc_refclk_core_paths.h"

#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_core_reach.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <array>
#include <utility>
#include <vector>

using namespace synth_xcvr;

namespace {

// The basic atom types of the two elements' atoms (the netlist's numbers).
constexpr uint16_t REFCLK_LVPECL_BASIC_TYPE = 129;
constexpr CDB_ATOM_BASIC_TYPE REFCLK_CORE_PATH_BASIC_TYPE = static_cast<CDB_ATOM_BASIC_TYPE>(142);
// Beside channel 0's own blocks, past the slots of the test-element blocks.
constexpr int Z_LVPECL = 36;
constexpr int Z_CORE_PATH = 37;
// The core-fabric track the core path drives, clear of the tracks of the strip's other blocks.
constexpr size_t CORE_TRACK_OFFSET = 993;

void add_device_data(const SYNTH_XCVR_DEVICE& part, HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections) {
        if (section.m_section == TRANSCEIVER_SECTION)
            section.m_elements.insert(section.m_elements.end(), {REFCLK_LVPECL, REFCLK_CORE_PATH});
    }
    // The fitter inserts atoms of both elements, so the model holds them whatever the design uses.
    data.m_elements_to_model.insert(data.m_elements_to_model.end(), {REFCLK_LVPECL, REFCLK_CORE_PATH});
    data.m_refclk.m_dividers.push_back({static_cast<uint16_t>(REFCLK_LVPECL), REFCLK_LVPECL_BASIC_TYPE,
                                        static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_REFCLK_TO_CORE), 0,
                                        static_cast<DB_INPUT_PORT_TYPE>(IPORT_IBUF_PAD_IN), 0});
    // The tile's dedicated reference-clock pads stand behind it.
    data.m_refclk.m_pad_divider_elements[synth_xcvr_pad_tile(part)] = REFCLK_LVPECL;
    data.m_refclk.m_core_atom_type = REFCLK_CORE_PATH_BASIC_TYPE;
    data.m_core_clock.m_core_clock_oports = {{static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_REFCLK_TO_CORE), 0}};
}

void route(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip, DEV_GLOBAL_ID lvpecl, DEV_GLOBAL_ID core_path) {
    SYNTH_DEVICE& dev = part.device;
    dev.connect_if_present(dev.oport_re(strip.refclk_io_in, OPORT_IBUF_DATA_OUT),
                           dev.iport_re(lvpecl, IPORT_IBUF_PAD_IN));
    const DEV_GLOBAL_ID refclk = dev.add_re(synth::HSSI_CLOCK_RE, strip.x, strip.y0);
    dev.connect(dev.oport_re(lvpecl, OPORT_REFCLK_TO_CORE), refclk);
    for (const SYNTH_XCVR_CHANNEL& channel : strip.channels)
        dev.connect_if_present(refclk, dev.iport_re(channel.cdr_pll, IPORT_PLL_REFCLK));
    for (const std::vector<DEV_GLOBAL_ID>* plls : {&strip.lc_plls, &strip.fplls}) {
        for (DEV_GLOBAL_ID pll : *plls) dev.connect_if_present(refclk, dev.iport_re(pll, IPORT_PLL_REFCLK));
    }
    dev.connect(refclk, dev.iport_re(core_path, IPORT_REFCLK_CORE_PATH));

    const auto [boundary, core] = synth_add_xcvr_core_crossing(part, strip);
    dev.chain({dev.oport_re(core_path, OPORT_REFCLK_CORE), boundary, core,
               synth_xcvr_fabric_re(part, static_cast<size_t>(strip.index) * 1000 + CORE_TRACK_OFFSET)});
}

// Every second-generation interface of the strip reconfigures both blocks, as it does the strip's PLLs: the
// device creation of ZC parts finds a block pair of its port-pair table by what one interface reaches.
void reach_from_ksmm2_interfaces(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip,
                                 const std::array<DEV_GLOBAL_ID, 2>& blocks) {
    SYNTH_DEVICE& dev = part.device;
    for (DEV_GLOBAL_ID block : blocks) {
        dev.add_late_port_res(block);
        for (DEV_GLOBAL_ID ksmm : strip.ksmm2_interfaces)
            dev.connect_if_present(dev.oport_re(ksmm, OPORT_KSMM), dev.iport_re(block, IPORT_KSMM));
    }
}

}  // namespace

void synth_describe_zc_refclk_core_path_types(SYNTH_DEVICE& device) {
    device.define_block_type(REFCLK_LVPECL)
        .input(IPORT_IBUF_PAD_IN, 1, synth::HSSI_IPORT_RE)
        .output(OPORT_REFCLK_TO_CORE, 1, synth::HSSI_OPORT_RE)
        .late_input(IPORT_KSMM, synth::HSSI_IPORT_RE);
    device.define_block_type(REFCLK_CORE_PATH)
        .input(IPORT_REFCLK_CORE_PATH, 1, synth::HSSI_IPORT_RE)
        .output(OPORT_REFCLK_CORE, 1, synth::HSSI_OPORT_RE)
        .late_input(IPORT_KSMM, synth::HSSI_IPORT_RE);
}

void synth_place_zc_refclk_core_paths(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    add_device_data(part, part.device_data);
    std::vector<std::pair<const SYNTH_XCVR_STRIP*, std::array<DEV_GLOBAL_ID, 2>>> placed;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        if (strip.channels.empty() || strip.refclk_io_in == DEV_ILLEGAL_GLOBAL_ID) continue;
        const DEV_GLOBAL_ID lvpecl = part.device.add_block(REFCLK_LVPECL, strip.x, strip.y0, Z_LVPECL);
        const DEV_GLOBAL_ID core_path = part.device.add_block(REFCLK_CORE_PATH, strip.x, strip.y0, Z_CORE_PATH);
        route(part, strip, lvpecl, core_path);
        placed.push_back({&strip, {lvpecl, core_path}});
    }
    // The interfaces' routes come after every strip's, so that no strip's routes change their ids.
    for (const auto& [strip, blocks] : placed) reach_from_ksmm2_interfaces(part, *strip, blocks);
}
