/*
 * Connects reset pins to hard IPs in two separate models, the placer's device and the placer's
 * design. The device half gives pads a routing node that reuses the input buffer's fanout; the
 * design half walks the netlist and adds links between cells that already exist. Both skip
 * whatever they cannot find and return how many items they made, 0 for a ZE part.
 */
#include "platform_fixtures/synth/synth_xcvr_hip_links.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>
#include <vector>

using namespace synth_xcvr;

int synth_route_xcvr_hip_reset_pins(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    if (part.shape.family == SYNTH_XCVR_FAMILY::ZE) return 0;
    const FPP_SYMBOL pad_out =
        PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_PAD_OUT), 0);
    int routed = 0;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        if (strip.perst_pad == DEV_ILLEGAL_GLOBAL_ID || strip.perst_io_in == DEV_ILLEGAL_GLOBAL_ID) continue;
        FPP_LOCATION* pad = device.get_location_by_payload(static_cast<FPP_PAYLOAD>(strip.perst_pad));
        const FPP_RR_NODE* buffer_out = device.get_rr_node_by_payload(
            static_cast<FPP_PAYLOAD>(part.device.oport_re(strip.perst_io_in, OPORT_IBUF_DATA_OUT)));
        // The buffer's fanout is copied below, so it has to be built before this call; a strip
        // whose buffer output drives nothing yet is skipped and not counted.
        if (pad == nullptr || buffer_out == nullptr || buffer_out->fanout().empty()) continue;
        FPP_RR_NODE* node = FPP_RR_NODE::create(pad, pad_out, false, true);
        node->set_name(pad->name() + "_out");
        // The pad's node drives the very nodes the buffer output drives, so no new route is made.
        for (FPP_RR_NODE* route : buffer_out->fanout()) node->add_fanout(route);
        ++routed;
    }
    return routed;
}

int synth_link_xcvr_hip_reset_pins(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist) {
    // A family without a hard IP gets no links at all, not even for the tile reference-clock
    // inputs accepted below.
    if (part.shape.family == SYNTH_XCVR_FAMILY::ZE || part.table.hard_ip == DEV_ELEMENT_ENUM{}) return 0;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL io_cluster = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL src_port = translator.oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_IBUF_DATA_OUT), 0);
    int made = 0;
    for (const CDB_ATOM_NODE* block : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        FPP_CELL* block_cell = design.cell_with_payload(static_cast<FPP_PAYLOAD>(block->get_id()));
        if (block_cell == nullptr) continue;
        for (const CDB_ATOM_ITERM* iterm : block->iterms()) {
            const auto port_type = static_cast<uint32_t>(iterm->get_port_type());
            // The input's port type alone selects it; the block's own element type is not checked.
            if (port_type != IPORT_HIP_PERST && port_type != IPORT_TILE_REFCLK &&
                port_type != IPORT_Y4420C_REFCLK_INP_4 && port_type != IPORT_Y4420C_REFCLK_INN_4)
                continue;
            const CDB_ATOM_OTERM* source = iterm->get_source();
            if (source == nullptr || source->get_atom()->get_element_enum() != synth::IO_INPUT_BUFFER) continue;
            const FPP_CELL* buffer = design.cell_with_payload(static_cast<FPP_PAYLOAD>(source->get_atom()->get_id()));
            FPP_CELL* cluster = buffer != nullptr ? buffer->parent() : nullptr;
            // The link must start at the I/O cluster cell, so a buffer without a cell, without a
            // parent or under another kind of parent is left out.
            if (cluster == nullptr || cluster->type() != io_cluster) continue;
            const FPP_SYMBOL dst_port = translator.iport_to_symbol(iterm->get_port_type(), 0);
            const std::vector<FPP_LINK*>& at_port = block_cell->get_links(dst_port);
            // One link per cluster and port is enough: a second call finds the earlier links and
            // returns 0.
            if (std::any_of(at_port.begin(), at_port.end(),
                            [&](const FPP_LINK* link) { return link->src() == cluster; }))
                continue;
            FPP_LINK::create(cluster, src_port, block_cell, dst_port, false);
            ++made;
        }
    }
    return made;
}
