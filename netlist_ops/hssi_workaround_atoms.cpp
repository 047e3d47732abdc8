// Part of the atom-insertion code, but free routines: the placement features call them after
// placement, on the flow environment's netlist and through its atom-modification utility.
#include "netlist_ops/hssi_workaround_atoms.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_param_writes.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dsym.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <string>

using namespace hssi_param_writes;

namespace {

// The title goes into debug traces, the prefix into atom names and the last member names the dump
// file. The pointers refer to string literals, so a copy stays valid for the whole run.
struct WORKAROUND_TEXTS {
    const char* title;
    const char* prefix;
    const char* dump_file;
};

// The prefix ends in an underscore because the block name and index follow directly: a RARP buffer
// with index 3 becomes RARP_FITTER_INSERTED_PMA_TX_BUF3.
WORKAROUND_TEXTS tx_buf_texts(bool rarp) {
    if (rarp) return {"RARP Workaround", "RARP_FITTER_INSERTED_", "rarp_workaround_txbuf.atom_dump"};
    return {"Unused RX/TX Clock Workaround", "UNUSED_RXTX_CLOCK_WORKAROUND_FITTER_INSERTED_",
            "unused_rxtx_clock_workaround_txbuf.atom_dump"};
}

// The RARP prefix is the same as for the TX buffers; the block part of the name keeps the two
// kinds of atom apart.
WORKAROUND_TEXTS cdr_pll_texts(bool rarp) {
    if (rarp) return {"RARP Workaround", "RARP_FITTER_INSERTED_", "rarp_workaround_cdrpll_refclkmux.atom_dump"};
    return {"Unused RX Clock Workaround", "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_",
            "unused_rx_clock_workaround_cdrpll_refclkmux.atom_dump"};
}

// The RARP switch has no effect on the unused-clock work-around, whose own switches are tested
// separately by the callers.
bool rarp_dump_on(bool rarp) { return rarp && cfg_is_on("hssi_insert_atoms_rarp_atom_dump"); }

// A new atom named <prefix><block><index> under the root of the flow netlist's name space.
CDB_ATOM_NODE* create_named(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport,
                            const char* prefix, const char* block, int index) {
    // Two calls with equal prefix, block and index would ask for the same name, so a caller has to
    // pass a fresh index for each insertion.
    HDB_INSTANCE_NAME* name = hssi_create_root_instance_name(PFLOW_ENV::get()->netlist(),
                                                             std::string(prefix) + block + std::to_string(index));
    CDB_ATOM_NODE* atom = atom_mod->create_named_atom(basic_type, *dsym_enum_to_symbol(oport), name);
    HSSI_ASSERT(atom != nullptr);
    return atom;
}

// Looks at bit 0 only. The result can be null, and a caller that expects a missing output has to
// test for it or pass it to connect, which accepts null.
CDB_ATOM_OTERM* oterm_of(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport) {
    return atom->get_output_term_by_type(oport, 0);
}

// Connects bit 0 of the input to the source; without a source the record carries none at all.
void connect(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_OTERM* source, CDB_ATOM_NODE* dst, DB_INPUT_PORT_TYPE iport) {
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    if (source != nullptr) hssi_set_connection_source(&connection, source);
    connection.m_dst_atom = dst;
    connection.m_dst_port_type = iport;
    connection.m_dst_index = 0;
    atom_mod->connect(connection, 0);
}

// Selects which constant an input is tied to: FIRST_FLAG sets the ground flag and SECOND_FLAG the
// supply flag of the connection record.
enum class TIE { FIRST_FLAG, SECOND_FLAG };

// The record gets a destination and exactly one tie flag but no source, so the input is driven by
// a constant instead of a terminal.
void tie_off(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* dst, DB_INPUT_PORT_TYPE iport, TIE flag) {
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    connection.m_dst_atom = dst;
    connection.m_dst_port_type = iport;
    connection.m_dst_index = 0;
    if (flag == TIE::FIRST_FLAG) {
        connection.m_tie_to_gnd = 1;
    } else {
        connection.m_tie_to_vcc = 1;
    }
    atom_mod->connect(connection, 0);
}

// Either the location or the region is used, never both: use_location decides, and the other
// argument is ignored. The callers test their own constrain flag first, so a call here means that
// a constraint is wanted.
void constrain_atom(const CDB_ATOM_NODE* atom, bool use_location, const PFLOW_REGION_CONSTRAINT& region,
                    DEV_GLOBAL_ID location) {
    PFLOW_LOCATION_CONSTRAINTS* location_constraints = PFLOW_ENV::get()->location_constraints();
    HSSI_ASSERT(location_constraints != nullptr);
    if (use_location) {
        location_constraints->add(atom, location);
    } else {
        location_constraints->add_region(atom, region);
    }
}

// The CLKUSR pin's clock on a listed ZB base device: the type-1 clock buffer behind its input buffer
// when there is one, else the input buffer itself.
CDB_ATOM_OTERM* clkusr_clock(const CDB_ATOM_NODE* clkusr_or_sdm_osc_atom) {
    HSSI_ASSERT(clkusr_or_sdm_osc_atom != nullptr);
    // On this path the clock must come from a pin. The message quotes the condition that has to
    // hold, not the one that was found.
    if (clkusr_or_sdm_osc_atom->get_atom_type() == HSSI_ATOM_TYPE_SDM_OSCILLATOR)
        HSSI_INTERNAL_ERROR("clkusr_or_sdm_osc_atom->get_atom_type() != CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM");
    if (!clkusr_or_sdm_osc_atom->is_of_kind(HSSI_BASIC_TYPE_IO_PAD_116)) HSSI_INTERNAL_ERROR("ibuf_oterm");
    const CDB_ATOM_NODE* ibuf = CUT_ATOM_IO::get_input_buffer(clkusr_or_sdm_osc_atom);
    HSSI_ASSERT(ibuf);
    CDB_ATOM_OTERM* ibuf_oterm = oterm_of(ibuf, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT);
    HSSI_ASSERT(ibuf_oterm);
    const CDB_ATOM_NODE* clock_buffer = hssi_find_type1_clock_buffer(ibuf_oterm);
    // The buffered clock is preferred, and the input buffer's own output is the fallback when no
    // type-1 clock buffer follows it.
    return clock_buffer != nullptr ? oterm_of(clock_buffer, HSSI_OPORT_CLOCK_BUFFER_OUT) : ibuf_oterm;
}

}  // namespace

// Makes the terminal the record's only source. The atom, port type and index that could also
// describe one are reset to null, the maximum enum value and 0, so no earlier setting competes
// with it.
void hssi_set_connection_source(HSSI_PORT_CONNECTION* connection, CDB_ATOM_OTERM* source) {
    connection->m_src_atom = nullptr;
    connection->m_src_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUTPUT_PORT_TYPE_MAX_VALUE);
    connection->m_src_index = 0;
    connection->m_src_oterm = source;
}

// Creates one TX buffer, then constrains, wires and configures it in that order. The new atom is
// stored through tx_buf early, before the later steps use it. The source may be null, in which
// case the data input gets no connection call at all.
void hssi_insert_workaround_tx_bufs(int index, bool rarp, bool use_location, bool constrain,
                                    const PFLOW_REGION_CONSTRAINT& region, DEV_GLOBAL_ID location,
                                    CDB_ATOM_NODE* source, CDB_ATOM_NODE** tx_buf) {
    const WORKAROUND_TEXTS texts = tx_buf_texts(rarp);
    hssi_debug_trace("TX BUF atoms inserted for %s ...", texts.title);
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    // The family picks the buffer's basic type, while the output port type is the same for both.
    CDB_ATOM_NODE* buffer = create_named(
        atom_mod, hssi_is_zc_or_ze_base_family() ? HSSI_BASIC_TYPE_MK_TX_BUFFER : HSSI_BASIC_TYPE_ZB_TX_BUFFER,
        HSSI_OPORT_TX_BUFFER_OUT, texts.prefix, "PMA_TX_BUF", index);
    *tx_buf = buffer;
    if (constrain) constrain_atom(buffer, use_location, region, location);
    if (source != nullptr) {
        // An output that cannot be added leaves the buffer's data input without a source.
        CDB_ATOM_OTERM* source_oterm = oterm_of(source, HSSI_OPORT_TX_BUFFER_SOURCE);
        // The output is created only when the first look-up fails, and then looked up again, since
        // the creation call yields just a success flag here.
        if (source_oterm == nullptr &&
            atom_mod->create_output_term(source, "_TX_RLPBK", HSSI_OPORT_TX_BUFFER_SOURCE, 0)) {
            source_oterm = oterm_of(source, HSSI_OPORT_TX_BUFFER_SOURCE);
        }
        connect(atom_mod, source_oterm, buffer, HSSI_IPORT_TX_BUFFER_DATA);
    }
    // This input is tied to the supply whether or not the buffer has a source.
    tie_off(atom_mod, buffer, HSSI_IPORT_TX_BUFFER_TIED, TIE::SECOND_FLAG);
    hssi_set_workaround_tx_buf_params(atom_mod, buffer, source);
    // The unused-clock switch also dumps RARP buffers, whereas the RARP switch acts only when rarp
    // is true. Either way the file name follows the rarp argument.
    if (cfg_is_on("hssi_unused_rxtx_clock_workaround_atom_dump") || rarp_dump_on(rarp)) {
        hssi_debug_trace("Dumping details for %s inserted TX BUF atoms ...", texts.title);
        hssi_dump_atoms_to_project_file(texts.dump_file, {buffer});
    }
}

// Creates the atoms first, then wires the clock path from clock_source through the select
// multiplexer to the PLL, and writes the parameters last. What clock_source must be depends on the
// device: an IO pin on a listed ZB base device, an SDM oscillator for the mykon1 wiring. On other
// devices it is not used for the clock connection.
void hssi_insert_workaround_cdr_pll_and_refclk_mux(CDB_ATOM_NODE* clock_source, int index, bool use_location,
                                                   bool constrain, const PFLOW_REGION_CONSTRAINT& region,
                                                   DEV_GLOBAL_ID location, bool rarp, bool mode,
                                                   CDB_ATOM_NODE** refclk_mux, CDB_ATOM_NODE** pll) {
    const WORKAROUND_TEXTS texts = cdr_pll_texts(rarp);
    hssi_debug_trace("CDR_PLL and REFCLK mux atoms inserted for %s ...", texts.title);
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    // Both stay null outside the ZC and ZE base families, so later uses depend on mykon1_wiring,
    // which implies that they exist.
    CDB_ATOM_NODE* pld_adapt_mux = nullptr;
    CDB_ATOM_NODE* ksmm1 = nullptr;
    if (hssi_is_zc_or_ze_base_family()) {
        pld_adapt_mux = create_named(atom_mod, HSSI_BASIC_TYPE_PLD_ADAPT_MUX, HSSI_OPORT_PLD_ADAPT_MUX_OUT,
                                     texts.prefix, "PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT", index);
        ksmm1 =
            create_named(atom_mod, HSSI_BASIC_TYPE_KSMM_IF, HSSI_OPORT_KSMM_IF_OUT, texts.prefix, "KSMM1_IF", index);
    }
    CDB_ATOM_NODE* mux = create_named(atom_mod, HSSI_BASIC_TYPE_REFCLK_SELECT_MUX, HSSI_OPORT_REFCLK_SELECT_MUX_OUT,
                                      texts.prefix, "PMA_CDR_REFCLK_SELECT_MUX", index);
    *refclk_mux = mux;
    CDB_ATOM_NODE* cdr_pll =
        create_named(atom_mod, HSSI_BASIC_TYPE_CDR_PLL, HSSI_OPORT_CDR_PLL_OUT, texts.prefix, "PMA_CDR_PLL", index);
    *pll = cdr_pll;
    // Only the PLL is constrained; the multiplexers and the KSMM1 interface get no constraint
    // here.
    if (constrain) constrain_atom(cdr_pll, use_location, region, location);

    // Stays null unless one of the first two branches below finds a clock.
    CDB_ATOM_OTERM* mux_clock = nullptr;
    // The mykon1 wiring needs the KSMM1 interface, which only the ZC and ZE base families get.
    const bool mykon1 = CUT_ATOM_UTIL::is_device_using_mykon1();
    const bool mykon1_wiring = mykon1 && ksmm1 != nullptr;
    // Tested before the mykon1 case, so a listed ZB base device takes its clock from the pin even
    // if the mykon1 test is true.
    if (hssi_is_listed_zb_base_device()) {
        mux_clock = clkusr_clock(clock_source);
    } else if (mykon1_wiring) {
        const CDB_ATOM_NODE* clkusr_or_sdm_osc_atom = clock_source;
        HSSI_ASSERT(clkusr_or_sdm_osc_atom != nullptr);
        if (clkusr_or_sdm_osc_atom->get_atom_type() != HSSI_ATOM_TYPE_SDM_OSCILLATOR)
            HSSI_INTERNAL_ERROR("clkusr_or_sdm_osc_atom->get_atom_type() == CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM");
        // Filled through the pointer below. If it stays null, the adapt multiplexer's clock input
        // is passed on without a source.
        CDB_ATOM_OTERM* oscillator_clock = nullptr;
        hssi_sdm_oscillator_clock_oterm(clock_source, &oscillator_clock);
        connect(atom_mod, oscillator_clock, pld_adapt_mux, HSSI_IPORT_SELECT_MUX_CLOCK);
        tie_off(atom_mod, ksmm1, HSSI_IPORT_KSMM_IF, TIE::FIRST_FLAG);
        // One output of the KSMM1 interface fans out to the three atoms in the loop below, so they
        // share a single reconfiguration source.
        CDB_ATOM_OTERM* reconfig = oterm_of(ksmm1, HSSI_OPORT_KSMM_IF_OUT);
        for (CDB_ATOM_NODE* reconfigured : {mux, pld_adapt_mux, cdr_pll})
            connect(atom_mod, reconfig, reconfigured, HSSI_IPORT_KSMM_IF);
        // The oscillator reaches the select multiplexer through the adapt multiplexer, giving the
        // path oscillator, adapt multiplexer, select multiplexer, PLL.
        mux_clock = oterm_of(pld_adapt_mux, HSSI_OPORT_PLD_ADAPT_MUX_OUT);
    } else if (mykon1) {
        hssi_debug_trace("%s: no KSMM1 interface outside the ZC and ZE base families; the reference-clock select "
                         "multiplexer %s keeps its clock input unconnected",
                         texts.title, mux->get_string_hpath().c_str());
    }
    // Runs on every path. With a null mux_clock the record names no source, which also happens on
    // devices that match none of the branches above and so leave no trace message.
    connect(atom_mod, mux_clock, mux, HSSI_IPORT_SELECT_MUX_CLOCK);
    connect(atom_mod, oterm_of(mux, HSSI_OPORT_REFCLK_SELECT_MUX_OUT), cdr_pll, HSSI_IPORT_PLL_REFCLK);

    if (mykon1_wiring) {
        // Has to come before the copy into the select multiplexer below, which reads the revision
        // from this interface; with the mykon1 wiring it thus travels from the clock source to
        // KSMM1 and on to the multiplexer.
        hssi_copy_silicon_revision(ksmm1, clock_source);
        hssi_write_params(atom_mod, ksmm1, {E(2986, 1), E(2985, 1), E(2990, 1)});
    }
    hssi_copy_silicon_revision(mux, ksmm1);
    hssi_write_params(atom_mod, mux,
                      {E(16070, 0), E(16071, 0), E(16072, 0), E(16073, 0), E(16074, 0), E(16082, 0), E(16084, 18),
                       E(16075, 0), E(16085, 18), E(16086, 22), E(16087, 22), E(16088, 22), E(16089, 22)});
    // The multiplexer is passed along, so this call is placed after its revision and parameters
    // have been written.
    hssi_set_workaround_cdr_pll_params(atom_mod, cdr_pll, mode, rarp, mux);

    if (cfg_is_on("hssi_unused_rx_clock_workaround_atom_dump") || rarp_dump_on(rarp)) {
        hssi_debug_trace("Dumping details for %s inserted CDR PLL and REFCLK Mux atoms ...", texts.title);
        // The list holds the select multiplexer and the PLL; the adapt multiplexer and KSMM1
        // interface are not dumped even where they were created.
        hssi_dump_atoms_to_project_file(texts.dump_file, {mux, cdr_pll});
    }
}
