// The atom insertion's steps on the clocks of the PLD adapters: the DCM clock of an adapter on the
// row clock, the debug report of DCM clocks that leave through top-level ports, and the RS-FEC clock
// taken from the adapter's second DCM output.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_port_connection.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"

#include <vector>

namespace {

// The ports and parameter of one side of the PLD adapters.
struct PLD_ADAPTER_SIDE {
    // Order matters here: connect_pld_to_rsfec moves loads from entry 1 to entry 0, so swapping
    // the two would reverse the move.
    DB_OUTPUT_PORT_TYPE dcm_clock_oports[2];
    // The input whose connection decides whether an adapter is rewired at all;
    // connect_dcm_to_row_clock copies from it and leaves it connected.
    DB_INPUT_PORT_TYPE first_dcm_iport;
    // The input that connect_dcm_to_row_clock overwrites; whatever drove it before is dropped.
    DB_INPUT_PORT_TYPE second_dcm_iport;
    CGA_PARAM_ID row_clock_param;
};

// The numbering runs opposite to the receive side: here SEL_1 is the source and SEL_0 the target
// of the copy, while on RX DCM_1 is copied onto DCM_2.
constexpr PLD_ADAPTER_SIDE TX_SIDE = {{HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_1, HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_2},
                                      HSSI_IPORT_TX_PLD_ADAPT_CLK1_SEL_1,
                                      HSSI_IPORT_TX_PLD_ADAPT_CLK1_SEL_0,
                                      HSSI_PARAM_TX_PLD_ADAPT_PLD_CLK1_SEL};
constexpr PLD_ADAPTER_SIDE RX_SIDE = {{HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1, HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_2},
                                      HSSI_IPORT_RX_PLD_ADAPT_DCM_1,
                                      HSSI_IPORT_RX_PLD_ADAPT_DCM_2,
                                      HSSI_PARAM_RX_PLD_ADAPT_PLD_CLK1_SEL};

// Anything that is not a TX adapter gets the RX ports, so callers must pass PLD adapters only.
const PLD_ADAPTER_SIDE& side_of(const CDB_ATOM_NODE* adapter) {
    return adapter->is_pld_adapter_tx() ? TX_SIDE : RX_SIDE;
}

constexpr int FANOUT_TRAVERSAL = 1;
constexpr int NEXT_FANOUT_TRAVERSAL = 3;

}  // namespace

// Makes both DCM inputs of an adapter share the driver of the first one, then sets the clock
// selector to 0. Adapters without a connected first input keep their wiring and their selector
// value.
bool HSSI_INSERT_ATOMS_OP::connect_dcm_to_row_clock() {
    std::vector<CDB_ATOM_NODE*> adapters;
    collect_pld_adapters(adapters);
    for (CDB_ATOM_NODE* adapter : adapters) {
        const PLD_ADAPTER_SIDE& side = side_of(adapter);
        const CDB_ATOM_ITERM* first = adapter->get_input_term_by_type(side.first_dcm_iport, 0);
        if (first == nullptr || !first->is_connected(false)) continue;
        CDB_ATOM_ITERM* second = adapter->get_input_term_by_type(side.second_dcm_iport, 0);
        // The old driver has to go before the copy, since an input can have only one.
        if (second != nullptr && second->is_connected(false)) m_atom_mod->disconnect(second);
        m_atom_mod->copy_connection(adapter, side.second_dcm_iport, 0, adapter, side.first_dcm_iport, 0);
        m_atom_mod->set_enum_parameter(adapter, side.row_clock_param, 0);
    }
    return true;
}

// Changes nothing in the netlist; it walks both DCM outputs of each adapter and traces the loads
// that are top-level ports or I/O buffers.
bool HSSI_INSERT_ATOMS_OP::report_dcm_clocks_to_top_ports() {
    std::vector<CDB_ATOM_NODE*> adapters;
    collect_pld_adapters(adapters);
    int count = 0;
    for (const CDB_ATOM_NODE* adapter : adapters) {
        for (DB_OUTPUT_PORT_TYPE port_type : side_of(adapter).dcm_clock_oports) {
            const CDB_ATOM_OTERM* clock = adapter->get_output_term_by_type(port_type, 0);
            if (clock == nullptr) continue;
            for (const CDB_ATOM_ITERM* load = clock->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
                 load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
                const CDB_ATOM_NODE* atom = load->get_atom();
                if (!atom->is_port_atom() && !atom->is_io_ibuf() && !atom->is_io_obuf()) continue;
                hssi_debug_trace("HSSI tx/rx dcm clkout is connected to top level port %s",
                                 atom->get_string_hpath().c_str());
                // Counts loads, not clocks: one DCM output that feeds two ports adds 2.
                ++count;
            }
        }
    }
    hssi_debug_trace("HSSI tx/rx %d dcm clkouts is connected to top level ports", count);
    return true;
}

// Works on TX adapters only, in two independent parts: RS-FEC inputs are released when the HIP
// mode is 0, and the second DCM output is emptied in every mode.
bool HSSI_INSERT_ATOMS_OP::connect_pld_to_rsfec() {
    std::vector<CDB_ATOM_NODE*> adapters;
    collect_pld_adapters(adapters);
    for (CDB_ATOM_NODE* adapter : adapters) {
        if (!adapter->is_pld_adapter_tx()) continue;
        int hip_mode = 0;  // an adapter without the parameter is in no HIP mode
        cga_current_interface()->get_enum_data(adapter, HSSI_PARAM_TX_PLD_ADAPT_HIP_MODE, &hip_mode);
        if (hip_mode == 0) {
            for (CDB_ATOM_ITERM* iterm : adapter->iterms()) {
                const DB_INPUT_PORT_TYPE port_type = iterm->get_port_type();
                // Other inputs of the adapter, and RS-FEC inputs in a nonzero HIP mode, stay
                // connected.
                if ((port_type == HSSI_IPORT_TX_PLD_ADAPT_RSFEC_A || port_type == HSSI_IPORT_TX_PLD_ADAPT_RSFEC_B) &&
                    iterm->is_connected(false))
                    m_atom_mod->disconnect(iterm);
            }
        }
        // The loads of the second DCM clock move to the first.
        CDB_ATOM_OTERM* second_clock = adapter->get_output_term_by_type(TX_SIDE.dcm_clock_oports[1], 0);
        CDB_ATOM_OTERM* first_clock = adapter->get_output_term_by_type(TX_SIDE.dcm_clock_oports[0], 0);
        // Both outputs must exist before any load is detached, otherwise a load would be left
        // without a driver.
        if (second_clock == nullptr || first_clock == nullptr) continue;
        // The loads are copied into a vector first because each disconnect below changes the
        // fan-out being read.
        const std::vector<CDB_ATOM_ITERM*> loads = second_clock->fanout(FANOUT_TRAVERSAL);
        for (CDB_ATOM_ITERM* load : loads) {
            // The atom and port type are taken while the load is still attached, as they name the
            // destination of the new connection.
            CDB_ATOM_NODE* atom = load->get_atom();
            const DB_INPUT_PORT_TYPE port_type = load->get_port_type();
            m_atom_mod->disconnect(load);
            HSSI_PORT_CONNECTION connection;
            hssi_init_port_connection(&connection);
            connection.m_src_oterm = first_clock;
            connection.m_dst_atom = atom;
            connection.m_dst_port_type = port_type;
            m_atom_mod->connect(connection);
        }
    }
    return true;
}
