// The RX-pin step of the atom insertion: an RX pin that the design uses as a reference clock reaches
// the transceiver blocks only through a PMA RX buffer, so the step puts one behind the pin's input
// buffer (or takes the one the design has) and moves the pin's other loads behind it. It also rejects
// the "HIGH SPEED DIFFERENTIAL I/O" standard on the reference clock of an IO PLL.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "foundation/hssi_port_connection.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_high_speed_differential_io.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_workaround_atoms.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dsym.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int FANOUT_TRAVERSAL = 1;
constexpr int NEXT_FANOUT_TRAVERSAL = 3;

// An output has a load as soon as its fanout walk yields a first input; the count does not matter.
bool has_load(const CDB_ATOM_OTERM* oterm) { return oterm->begin_iterm_fanout(FANOUT_TRAVERSAL) != nullptr; }

// Loads on no global network or kept local may be fed through the RX buffer.
bool global_allows_rx_buf(const CDB_ATOM_ITERM* load) {
    return load->get_global() == HSSI_GLOBAL_TYPE_NONE || load->get_global() == HSSI_GLOBAL_TYPE_LOCAL;
}

// Either of the buffer's two pads may make it an RX pin.
bool is_rx_pin(const CDB_ATOM_NODE* ibuf) {
    return hssi_is_rx_pin_or_hsdi_pad(CUT_ATOM_IO::get_pad_from_buffer(ibuf, true)) ||
           hssi_is_rx_pin_or_hsdi_pad(CUT_ATOM_IO::get_pad_from_buffer(ibuf, false));
}

}  // namespace

// Goes through the input buffers once, doing the IO standard check and the buffer insertion for
// each. A failed check makes the result false but does not stop the loop, so the remaining buffers
// are still checked and served.
bool HSSI_INSERT_ATOMS_OP::insert_rx_pin_refclk_buffers() {
    const HINF_IPORT_TYPE_INDEX rx_buf_iport = m_device_data->get_rx_buf_refclk_iport();
    const HINF_OPORT_SYMBOL_INDEX rx_buf_oport = m_device_data->get_rx_buf_refclk_oport();
    const DEV_ELEMENT_ENUM rx_buf_element = m_device_data->get_rx_buf_element();
    const HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> fanout_elements = m_device_data->get_rx_buf_fanout_elements();
    // The set of element inputs that the RX buffer's reference clock output can drive. It depends
    // on the device and not on the pin, so it is built once before the loop.
    HINF_DEVICE_DATA::IPORT_SET reach;
    collect_destination_iports(&reach, rx_buf_oport.m_port_symbol, rx_buf_oport.m_port_index, rx_buf_element);
    std::vector<CDB_ATOM_NODE*> ibufs;
    collect_input_buffers(ibufs);
    const bool as_on_zb_two_strips =
        hssi_flow_family_is_zb_two_strips() || hssi_load_time_switches().reserve_pin_insert_atom;
    // A linear search of the device's list of elements that may sit behind the RX buffer.
    const auto in_fanout_elements = [&](DEV_ELEMENT_ENUM element) {
        for (int i = 0; i < fanout_elements.size(); ++i) {
            if (fanout_elements[i] == element) return true;
        }
        return false;
    };

    bool result = true;
    std::vector<CDB_ATOM_ITERM*> loads_to_move;
    for (CDB_ATOM_NODE* ibuf : ibufs) {
        CDB_ATOM_OTERM* ibuf_oterm = ibuf->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0);
        if (ibuf_oterm == nullptr) continue;
        // The vector is shared by all passes of the loop, so loads of the previous pin must be
        // dropped before this one is looked at.
        loads_to_move.clear();
        // On the two-strip ZB family an RX pin needs its buffer even when nothing uses it yet.
        const bool qualifies = (as_on_zb_two_strips || has_load(ibuf_oterm)) && is_rx_pin(ibuf);

        // This check stands before the test of qualifies, so it also covers input buffers that get
        // no RX buffer.
        if (hssi_is_high_speed_differential_io(CUT_ATOM_IO::get_pad_from_buffer(ibuf, true))) {
            for (CDB_ATOM_ITERM* load = ibuf_oterm->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
                 load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
                // Each IO PLL input on the net posts its own error, so two such loads give two
                // messages with the same path.
                if (load->get_atom()->get_basic_atom_type() != HSSI_BASIC_TYPE_IO_PLL) continue;
                std::unique_ptr<MSG_BASE> msg(msg_EHSSI_HSSI_IO_STANDARD_NOT_FOR_IOPLL(ibuf->get_string_hpath()));
                msg->post();
                result = false;
            }
        }
        if (!qualifies) continue;

        // True at the start only for a pin without loads, which can get this far only when
        // as_on_zb_two_strips holds. A pin with loads needs at least one that qualifies below.
        bool insert = !has_load(ibuf_oterm);
        CDB_ATOM_NODE* rx_buf = nullptr;
        for (CDB_ATOM_ITERM* load = ibuf_oterm->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
             load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
            CDB_ATOM_NODE* atom = load->get_atom();
            // The atom counts as the pin's RX buffer only when this load is its reference clock
            // input. The loop ends before the load is collected, so the buffer is never moved
            // behind its own output.
            if (atom->is_pma_rx_buffer() && load->is_used_as(rx_buf_iport.m_port_type) &&
                load->get_literal_index() == rx_buf_iport.m_port_index) {
                rx_buf = atom;
                break;
            }
            // Every load met before an RX buffer is collected, whether or not it qualifies,
            // because one qualifying load takes the others along. With a transceiver load and a
            // core register on the pin, the first sets insert and both move.
            loads_to_move.push_back(load);
            const DEV_ELEMENT_ENUM element = atom->get_element_enum();
            // A load asks for the buffer only if all four conditions hold: its global assignment
            // allows it, its element is in the transceiver section and in the device's list, and
            // this exact input can be reached from the RX buffer.
            if (global_allows_rx_buf(load) && m_device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) &&
                in_fanout_elements(element) &&
                reach.count(HINF_ELEMENT_IPORT_INFO(element, load->get_port_type(), load->get_literal_index())) != 0) {
                insert = true;
            }
        }
        if (!insert) continue;
        // A buffer that the design already has is used as it is and is not recorded as inserted.
        if (rx_buf == nullptr) {
            rx_buf = insert_rarp_rx_buf(ibuf_oterm);
            m_inserted_atoms.push_back({rx_buf->get_element_enum(), rx_buf});
        }
        // The device data names the output by symbol, while the atom looks up its terms by enum,
        // hence the conversion.
        CDB_ATOM_OTERM* pma_rx_buf_oterm = rx_buf->get_output_term_by_type(
            *dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(rx_buf_oport.m_port_symbol), rx_buf_oport.m_port_index);
        HSSI_ASSERT(pma_rx_buf_oterm != NULL);
        // The loads are moved only now, after the fanout walk, so the list is not changed while it
        // is being followed. It is empty for an unused pin, which just gets the buffer.
        if (!loads_to_move.empty()) m_atom_mod->move_fanouts(loads_to_move, pma_rx_buf_oterm, 0);
    }
    return result;
}

// Creates the buffer, sets its parameters, feeds it from the pin and ties its CDR clock input. It
// leaves the pin's existing loads where they are; insert_rx_pin_refclk_buffers moves them
// afterwards.
CDB_ATOM_NODE* HSSI_INSERT_ATOMS_OP::insert_rarp_rx_buf(CDB_ATOM_OTERM* src_oterm) {
    HSSI_ASSERT(src_oterm != NULL);
    const HINF_OPORT_SYMBOL_INDEX rx_buf_oport = m_device_data->get_rx_buf_refclk_oport();
    // create_atom is given only the port symbol and no index, so an output with an index other
    // than 0 could not be asked for.
    if (rx_buf_oport.m_port_index != 0) {
        HSSI_INTERNAL_ERROR("Need to update AMM_ATOM_MOD_UTILITY::create_atom() to handle the case where the port "
                            "index is not zero");
    }
    CDB_ATOM_NODE* pin_atom = src_oterm->get_atom();
    CDB_ATOM_NODE* pma_rx_buf =
        m_atom_mod->create_atom(m_device_data->get_rx_buf_atom_type(), rx_buf_oport.m_port_symbol, pin_atom,
                                "_PMA_RX_BUF_RARP_FITTER_INSERTED");
    HSSI_ASSERT(pma_rx_buf != NULL);
    // Must be decided before the connection below is made: from then on the new buffer is itself a
    // load of the pin, and an unused pin would look used.
    if (has_load(src_oterm)) {
        hssi_set_rarp_rx_buf_params_with_fanout(m_atom_mod, pma_rx_buf, pin_atom);
    } else {
        hssi_set_rarp_rx_buf_params_without_fanout(m_atom_mod, pma_rx_buf, pin_atom);
    }

    const HINF_IPORT_TYPE_INDEX rx_buf_iport = m_device_data->get_rx_buf_refclk_iport();
    HSSI_PORT_CONNECTION from_pin;
    hssi_init_port_connection(&from_pin);
    // Takes the source side from the pin's output term; the three lines after it name the buffer's
    // reference clock input as the destination.
    hssi_set_connection_source(&from_pin, src_oterm);
    from_pin.m_dst_atom = pma_rx_buf;
    from_pin.m_dst_port_type = rx_buf_iport.m_port_type;
    from_pin.m_dst_index = rx_buf_iport.m_port_index;
    m_atom_mod->connect(from_pin, 0);
    HSSI_PORT_CONNECTION cdr_clock;
    hssi_init_port_connection(&cdr_clock);
    cdr_clock.m_dst_atom = pma_rx_buf;
    cdr_clock.m_dst_port_type = HSSI_IPORT_RX_BUFFER_CDR_CLOCK;
    cdr_clock.m_dst_index = 0;
    // The input gets a constant low in place of a source.
    cdr_clock.m_tie_to_gnd = 1;
    m_atom_mod->connect(cdr_clock, 0);

    // A diagnostic dump behind a configuration setting; it comes last so that it shows the buffer
    // with its parameters and connections.
    if (cfg_is_on("hssi_insert_atoms_rarp_atom_dump")) {
        hssi_debug_trace("Dumping atom details for RARP inserted atom");
        hssi_dump_atoms_to_project_file("rarp_rx_buf.atom_dump", {pma_rx_buf});
    }
    return pma_rx_buf;
}
