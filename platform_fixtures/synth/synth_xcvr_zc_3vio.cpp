#include "platform_fixtures/synth/synth_xcvr_zc_3vio.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/fpp_val.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace synth_xcvr;

namespace {

// The block's slot beside the first strip's crypto core, after the pin blocks' (synth_xcvr_zc_pin_blocks.h).
constexpr int SLOT = 14;
// The 3V I/O pins: two sets of three, each set on one branch of the block's output.
constexpr int PINS_PER_SET = 3;
constexpr int PINS = 2 * PINS_PER_SET;
// The pins' buffers and pads stand in the rows above the block's, buffer then pad.
constexpr int BUFFER_SLOT = 0;
constexpr int PAD_SLOT = 1;

// The block and its pins stand in the column of the first strip's crypto core and pin blocks.
int enable_column(const SYNTH_XCVR_STRIP& strip) { return strip.index % 2 == 1 ? strip.x - 3 : strip.x + 3; }

// The I/O periphery's names of the enable's two ends.
const FPP_SYMBOL& enable_out() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("AIB_3VIO_OE_OUT");
    return symbol;
}

const FPP_SYMBOL& enable_in() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("IPORT_OUTPUT_ENABLE");
    return symbol;
}

// What the I/O periphery's 3V I/O pin locations offer, and its 3V I/O pins ask for.
const FPP_SYMBOL& io_3v() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("MYKON_3VIO");
    return symbol;
}

}  // namespace

void synth_describe_zc_3vio_type(SYNTH_DEVICE& device) {
    dsym_register_element(static_cast<uint16_t>(AIB_3VIO_OE), "AIB_3VIO_OE");
    device.define_block_type(AIB_3VIO_OE).output(OPORT_3VIO_OE_OUT, 1, UNROUTED);
    // The output buffers' enable, which the netlist wires; its route is the I/O periphery's.
    device.define_block_type(synth::IO_OUTPUT_BUFFER).input(IPORT_OBUF_OUTPUT_ENABLE, 1, UNROUTED);
}

void synth_add_zc_3vio_data(HINF_DEVICE_DATA_DESC& data) {
    for (HINF_SECTION_DESC& section : data.m_sections)
        if (section.m_section == TRANSCEIVER_SECTION) section.m_elements.push_back(AIB_3VIO_OE);
    // The block drives the output buffers' enables over the I/O periphery's route, which the device model
    // does not hold.
    data.m_route_exempt_iports.insert(
        {synth::IO_OUTPUT_BUFFER, static_cast<DB_INPUT_PORT_TYPE>(IPORT_OBUF_OUTPUT_ENABLE), 0});
}

void synth_place_zc_3vio_block(SYNTH_XCVR_DEVICE& part) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC || part.strips.empty()) return;
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    part.zc_3vio_block = part.device.add_block(AIB_3VIO_OE, enable_column(strip), strip.y0, SLOT);
}

void synth_place_zc_3vio_pins(SYNTH_XCVR_DEVICE& part) {
    if (part.zc_3vio_block == DEV_ILLEGAL_GLOBAL_ID || !part.zc_3vio_pins.empty()) return;
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    const int column = enable_column(strip);
    SYNTH_DEVICE& device = part.device;
    DEV_PAD_INFO* pads = device.device().get_pad_info();
    for (int pin = 0; pin < PINS; ++pin) {
        const int row = strip.y0 + 1 + pin;
        SYNTH_XCVR_3VIO_PIN made;
        made.buffer = device.add_block(synth::IO_OUTPUT_BUFFER, column, row, BUFFER_SLOT);
        made.pad = device.add_block(synth::IO_PAD, column, row, PAD_SLOT);
        if (pads != nullptr) {
            const std::string number = std::to_string(pin);
            DEV_PAD& pad = synth::add_hssi_pad(*pads, synth::PAD_KIND::GPIO, "", "io3v_" + number,
                                               {synth::IO_STD_LVTTL_3_0}, made.pad);
            dev_pad_set_string_data(pad, synth::PAD_STRING_PAD_TEXT, "IO3V" + number);
            // The pins stand in the strip's first tile block, whose VCCEHT rail powers their buffers.
            dev_pad_set_string_data(pad, synth::PAD_STRING_HSSI_LOCATION,
                                    synth_xcvr_zc_tile_block_name(strip.index, 0));
        }
        part.zc_3vio_pins.push_back(made);
    }
}

int synth_route_zc_3vio_enables(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    FPP_LOCATION* block = part.zc_3vio_block != DEV_ILLEGAL_GLOBAL_ID
                              ? device.get_location_by_payload(static_cast<FPP_PAYLOAD>(part.zc_3vio_block))
                              : nullptr;
    if (block == nullptr || block->rr_node(enable_out()) != nullptr) return 0;
    FPP_RR_NODE* out = FPP_RR_NODE::create(block, enable_out(), false, true);
    out->set_name(block->name() + "_oe_out");
    int reached = 0;
    FPP_RR_NODE* branch = nullptr;
    for (size_t pin = 0; pin < part.zc_3vio_pins.size(); ++pin) {
        if (pin % PINS_PER_SET == 0) {
            branch = FPP_RR_NODE::create(&device, false);
            branch->set_name(block->name() + "_oe_set" + std::to_string(pin / PINS_PER_SET));
            out->add_fanout(branch);
        }
        const FPP_LOCATION* buffer =
            device.get_location_by_payload(static_cast<FPP_PAYLOAD>(part.zc_3vio_pins[pin].buffer));
        FPP_LOCATION* cluster = buffer != nullptr ? buffer->parent() : nullptr;
        if (cluster != nullptr)
            cluster->add_resource(FPP_RESOURCE::create_simple(io_3v(), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 1), true);
        FPP_RR_NODE* enable = cluster != nullptr ? cluster->rr_node(enable_in()) : nullptr;
        if (enable == nullptr) continue;
        branch->add_fanout(enable);
        ++reached;
    }
    return reached;
}

int synth_link_zc_3vio_enables(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist) {
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZC) return 0;
    const FPP_SYMBOL io_cluster = FPP_SYMBOL::use("IO_CLUSTER");
    int made = 0;
    for (const CDB_ATOM_NODE* enable : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (enable->get_element_enum() != AIB_3VIO_OE) continue;
        FPP_CELL* enable_cell = design.cell_with_payload(static_cast<FPP_PAYLOAD>(enable->get_id()));
        if (enable_cell == nullptr) continue;
        for (const CDB_ATOM_OTERM* oterm : enable->oterms()) {
            for (const CDB_ATOM_ITERM* iterm : oterm->fanout()) {
                if (iterm->get_atom()->get_element_enum() != synth::IO_OUTPUT_BUFFER ||
                    static_cast<uint32_t>(iterm->get_port_type()) != IPORT_OBUF_OUTPUT_ENABLE)
                    continue;
                const FPP_CELL* buffer =
                    design.cell_with_payload(static_cast<FPP_PAYLOAD>(iterm->get_atom()->get_id()));
                FPP_CELL* cluster = buffer != nullptr ? buffer->parent() : nullptr;
                if (cluster == nullptr || cluster->type() != io_cluster) continue;
                // Only a 3V I/O pin takes the block's enable: the I/O module places it on one.
                if (!cluster->has_requirement(io_3v(), FPP_VAL()))
                    cluster->add_requirement(FPP_REQUIREMENT(io_3v(), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
                const std::vector<FPP_LINK*>& at_port = cluster->get_links(enable_in());
                if (std::any_of(at_port.begin(), at_port.end(),
                                [&](const FPP_LINK* link) { return link->src() == enable_cell; }))
                    continue;
                FPP_LINK::create(enable_cell, enable_out(), cluster, enable_in(), false);
                ++made;
            }
        }
    }
    return made;
}
