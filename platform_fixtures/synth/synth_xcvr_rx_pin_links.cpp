/*
 * Walks the netlist's RX buffer atoms, looks up the design cells that stand for each one and for
 * the input buffer driving it, and links the clusters enclosing the two. Atom ids bridge netlist
 * and design, so the cells must already carry them as payloads and already sit in their clusters
 * when this runs. An atom that fails any step is passed over without an error, and only the
 * returned count shows how many links were made.
 */
#include "platform_fixtures/synth/synth_xcvr_rx_pin_links.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>
#include <vector>

using namespace synth_xcvr;

int synth_link_xcvr_rx_pins(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist) {
    // Element 0 marks a role the family leaves out, so no atom could be matched as an RX buffer.
    if (part.shape.family != SYNTH_XCVR_FAMILY::ZB || part.table.rx_buf == DEV_ELEMENT_ENUM{}) return 0;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL io_cluster = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL rx_channel_cluster = FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER");
    const FPP_SYMBOL src_port = translator.oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_IBUF_DATA_OUT), 0);
    const FPP_SYMBOL dst_port = translator.iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_DATA_IN), 0);
    const auto cell_of = [&design](const CDB_ATOM_NODE* atom) {
        return design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
    };
    int made = 0;
    for (const CDB_ATOM_NODE* rx_buf : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (rx_buf->get_element_enum() != part.table.rx_buf) continue;
        const FPP_CELL* rx_cell = cell_of(rx_buf);
        FPP_CELL* channel = rx_cell != nullptr ? rx_cell->ancestor(rx_channel_cluster) : nullptr;
        if (channel == nullptr) continue;
        for (const CDB_ATOM_ITERM* iterm : rx_buf->iterms()) {
            if (iterm->get_port_type() != static_cast<DB_INPUT_PORT_TYPE>(IPORT_RX_DATA_IN)) continue;
            const CDB_ATOM_OTERM* source = iterm->get_source();
            if (source == nullptr || source->get_atom()->get_element_enum() != synth::IO_INPUT_BUFFER) continue;
            const FPP_CELL* buffer = cell_of(source->get_atom());
            // Only the buffer's direct parent is tried as the pin, whereas the channel is sought
            // among the RX buffer's ancestors.
            FPP_CELL* pin = buffer != nullptr ? buffer->parent() : nullptr;
            if (pin == nullptr || pin->type() != io_cluster) continue;
            const std::vector<FPP_LINK*>& at_port = channel->get_links(dst_port);
            // Only the source is compared, so a link from another pin at this port does not block
            // a new one.
            if (std::any_of(at_port.begin(), at_port.end(), [&](const FPP_LINK* link) { return link->src() == pin; }))
                continue;
            FPP_LINK::create(pin, src_port, channel, dst_port, false);
            ++made;
        }
    }
    return made;
}
