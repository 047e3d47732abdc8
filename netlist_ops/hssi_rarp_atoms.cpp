/*
 * Builds the CDR PLL that hangs on an RX buffer's loop-back output, in one of two ways. One way
 * hands the creation of a reference-clock multiplexer and a PLL to the shared work-around routine;
 * the other creates the PLL alone and writes a fixed parameter set chosen by family and buffer
 * kind. Both then join the buffer to the finished PLL through the same loop-back helper, which
 * changes the buffer too when its output is missing. The netlist edits go through the flow's
 * atom-modification utility, so that has to be available before a call.
 */
#include "netlist_ops/hssi_rarp_atoms.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_port_connection.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_hack_warning.h"
#include "netlist_ops/hssi_param_writes.h"
#include "netlist_ops/hssi_workaround_atoms.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/pflow/pflow_location_constraints.h"

using namespace hssi_param_writes;

namespace {

constexpr const char* HACK_AUTHOR = "dorvik";
constexpr int HACK_CASE = 129983;
constexpr const char* HACK_DESCRIPTION = "HSSI_PMA_CDR_PLL inserted for RARP support to workaround shared config bits";

// Asks the configuration on each call, so both dump points in this code follow the same switch.
bool rarp_dump_on() { return cfg_is_on("hssi_insert_atoms_rarp_atom_dump"); }

void dump_rarp_atom(CDB_ATOM_NODE* atom, const char* file_name) {
    hssi_debug_trace("Dumping atom details for RARP inserted atom");
    hssi_dump_atoms_to_project_file(file_name, {atom});
}

// Connects the RX buffer's loop-back output, added when missing, to the atom's loop-back input.
bool connect_loopback(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* inserted) {
    const DB_OUTPUT_PORT_TYPE loopback = HSSI_OPORT_RX_BUFFER_LOOPBACK;
    CDB_ATOM_OTERM* rx_buf_oterm = rx_buf->get_output_term_by_type(loopback, 0);
    if (rx_buf_oterm == nullptr) {
        if (!atom_mod->create_output_term(rx_buf, "_RDLPBKP", loopback, 0))
            HSSI_INTERNAL_ERROR("Failed to create oterm RDLPBKP in inserted PMA_RX_BUF");
        // The creation call is used only as a success flag, so the new terminal has to be looked
        // up again.
        rx_buf_oterm = rx_buf->get_output_term_by_type(loopback, 0);
    }
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    // The source is given as a terminal, while the destination below is given as atom, port type
    // and bit.
    hssi_set_connection_source(&connection, rx_buf_oterm);
    connection.m_dst_atom = inserted;
    connection.m_dst_port_type = HSSI_IPORT_CDR_PLL_LOOPBACK;
    connection.m_dst_index = 0;
    return atom_mod->connect(connection, 0);
}

// The fixed configuration of a RARP PLL that takes no reference-clock multiplexer.
void configure_from_bits(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* pll, const CDB_ATOM_NODE* rx_buf) {
    // The family is tested before the buffer's element, so this set applies in that family
    // whatever kind the RX buffer is.
    if (hssi_flow_family_is_zb_two_strips()) {
        hssi_write_params(atom_mod, pll,
                          {I(536, 0), I(535, 0), I(632, 8), B(1154, false), B(1158, false), B(1159, true), E(16020, 0),
                           E(57077, 6), E(16061, 0), E(16038, 2), E(16013, 1)});
        hssi_copy_silicon_revision(pll, rx_buf);
        hssi_write_params(atom_mod, pll, {V(6078, "00000"), V(6079, "00000"), V(6085, "00000")});
    } else if (rx_buf->get_element_enum() == DEV_ELEMENT_MK2_RX_BUFFER) {
        // The revision comes from the RX buffer, so the new PLL carries the same one as the atom
        // it serves.
        hssi_copy_silicon_revision(pll, rx_buf);
        hssi_write_params(atom_mod, pll,
                          {E(4389, 1), E(4397, 1), E(4386, 7), I(526, 1), I(525, 1), V(4424, "00100"), I(527, 4),
                           V(4425, "00010"), I(528, 2)});
    } else {
        constexpr const char* ZERO_36 = "000000000000000000000000000000000000";
        hssi_write_params(atom_mod, pll, {I(536, 0), I(535, 0), E(16020, 0), E(16061, 0), E(16038, 2), E(16013, 1)});
        hssi_copy_silicon_revision(pll, rx_buf);
        hssi_write_params(
            atom_mod, pll,
            {V(6078, "00000"), V(6079, "00000"), V(6085, "00000"), V(6074, "001000000110100011110111011100000000"),
             V(6075, "000000000010111110101111000010000000"), V(6076, "000000000010111110101111000010000000"),
             V(6077, "000110100001001110111000011000000000"), V(6069, "000100110101111100011011010000000000"),
             V(6071, "000000010100110111001001001110000000"), V(6072, "000000101111101011110000100000000000"),
             V(6073, "001101001011011001111101110110000000"), V(6082, ZERO_36), V(6087, ZERO_36), V(6084, "11111111"),
             V(6080, "00001000"), V(6081, "00001"), V(6078, "00000"), V(6079, "00000")});
    }
}

}  // namespace

// The loop-back is joined only after the shared routine returns, so that routine's own RARP dump
// is written before this connection exists.
CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll_with_refclk_mux(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* clock_source, int index,
                                                        bool mode) {
    // The warning is printed only while this static flag is false. The other variant keeps its own
    // flag, so a run that uses both can print the text twice.
    static bool announced = false;
    if (!announced) HSSI_PRINT_HACK_WARNING(announced, HACK_AUTHOR, HACK_CASE, HACK_DESCRIPTION);
    CDB_ATOM_NODE* refclk_mux = nullptr;
    CDB_ATOM_NODE* pll = nullptr;
    // The second false switches placement constraints off, so the empty region and the illegal
    // location id are placeholders that are not applied. The multiplexer is received because the
    // routine writes through both pointers, but it is not passed on.
    hssi_insert_workaround_cdr_pll_and_refclk_mux(clock_source, index, false, false, PFLOW_REGION_CONSTRAINT::region(),
                                                  DEV_ILLEGAL_GLOBAL_ID, true, mode, &refclk_mux, &pll);
    connect_loopback(hssi_flow_atom_mod(), rx_buf, pll);
    return pll;
}

CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll_from_config_bits(CDB_ATOM_NODE* rx_buf) {
    static bool announced = false;
    if (!announced) HSSI_PRINT_HACK_WARNING(announced, HACK_AUTHOR, HACK_CASE, HACK_DESCRIPTION);
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    // The buffer's element decides the kind of PLL, and below also which parameter receives the
    // mode.
    const bool mk2 = rx_buf->get_element_enum() == DEV_ELEMENT_MK2_RX_BUFFER;
    CDB_ATOM_NODE* pll =
        atom_mod->create_atom_by_port_type(mk2 ? HSSI_BASIC_TYPE_MK2_CDR_PLL : HSSI_BASIC_TYPE_CDR_PLL,
                                           HSSI_OPORT_CDR_PLL_OUT, rx_buf, "_PMA_CDR_PLL_RARP_FITTER_INSERTED");
    HSSI_ASSERT(pll != nullptr);
    // On these devices the mode value is 2, written to the parameter that belongs to the PLL kind;
    // elsewhere it is 5, written to HSSI_PARAM_CDR_PLL_MODE for both kinds.
    if (hssi_is_listed_zb_base_device() || hssi_is_zc_or_ze_base_family()) {
        hssi_write_params(atom_mod, pll, {mk2 ? E(HSSI_PARAM_MK2_REFERENCE_MODE, 2) : E(HSSI_PARAM_CDR_PLL_MODE, 2)});
    } else {
        hssi_write_params(atom_mod, pll, {E(HSSI_PARAM_CDR_PLL_MODE, 5)});
    }
    configure_from_bits(atom_mod, pll, rx_buf);
    connect_loopback(atom_mod, rx_buf, pll);
    // Comes last, so the dumped PLL already has its parameters and the loop-back connection has
    // been attempted.
    if (rarp_dump_on()) dump_rarp_atom(pll, "rarp_atom.atom_dump");
    return pll;
}

// The clock source, index and mode matter only for the multiplexer variant; the fixed-bits variant
// works from the RX buffer alone.
CDB_ATOM_NODE* hssi_insert_rarp_cdr_pll(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* clock_source, int index,
                                        bool via_refclk_mux, bool mode) {
    CDB_ATOM_NODE* pll = via_refclk_mux ? hssi_insert_rarp_cdr_pll_with_refclk_mux(rx_buf, clock_source, index, mode)
                                        : hssi_insert_rarp_cdr_pll_from_config_bits(rx_buf);
    // For the fixed-bits variant this is a second dump of the same PLL, under another file name so
    // that it does not replace rarp_atom.atom_dump.
    if (rarp_dump_on()) dump_rarp_atom(pll, "rarp_atom_insert_cdr_pll_atom.atom_dump");
    return pll;
}

bool hssi_connect_rx_buf_rdlpbkp(CDB_ATOM_NODE* rx_buf, CDB_ATOM_NODE* inserted) {
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    // Here 2 goes to the listed ZB base devices alone; the ZC and ZE families get 5, unlike in
    // hssi_insert_rarp_cdr_pll_from_config_bits.
    atom_mod->set_enum_parameter(inserted, HSSI_PARAM_CDR_PLL_MODE, hssi_is_listed_zb_base_device() ? 2 : 5);
    return connect_loopback(atom_mod, rx_buf, inserted);
}
