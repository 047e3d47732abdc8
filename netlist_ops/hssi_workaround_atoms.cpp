// Part of the atom-insertion code, but free routines: the placement features call them after
// placement, on the flow environment's netlist and through its atom-modification utility.
#include "netlist_ops/hssi_workaround_atoms.h"

#include "device_model/hssi_device_info.h"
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

constexpr CDB_ATOM_TYPE CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM = static_cast<CDB_ATOM_TYPE>(283);
constexpr int IO_PAD_KIND = 116;

// Basic atom types and the output port each is created with.
constexpr int TX_BUF_MK = 139;
constexpr int TX_BUF_ZB = 175;
constexpr uint32_t TX_BUF_OPORT = 16803;
constexpr int CDR_PLL = 161;
constexpr uint32_t CDR_PLL_OPORT = 16747;
constexpr int REFCLK_MUX = 163;
constexpr uint32_t REFCLK_MUX_OPORT = 16765;
constexpr int PLD_ADAPT_MUX = 164;
constexpr uint32_t PLD_ADAPT_MUX_OPORT = 25362;
constexpr int KSMM1_IF = 101;
constexpr uint32_t KSMM1_IF_OPORT = 4653;

constexpr uint32_t SOURCE_TX_BUF_OPORT = 16749;
constexpr uint32_t TX_BUF_DATA_IPORT = 17179;
constexpr uint32_t TX_BUF_TIED_IPORT = 17176;
constexpr uint32_t MUX_CLOCK_IPORT = 14261;
constexpr uint32_t KSMM_IPORT = 3369;
constexpr uint32_t PLL_REFCLK_IPORT = 3164;
constexpr uint32_t IBUF_OPORT = 114;
constexpr uint32_t CLOCK_BUFFER_OPORT = 22;

struct WORKAROUND_TEXTS {
    const char* title;
    const char* prefix;
    const char* dump_file;
};

WORKAROUND_TEXTS tx_buf_texts(bool rarp) {
    if (rarp) return {"RARP Workaround", "RARP_FITTER_INSERTED_", "rarp_workaround_txbuf.atom_dump"};
    return {"Unused RX/TX Clock Workaround", "UNUSED_RXTX_CLOCK_WORKAROUND_FITTER_INSERTED_",
            "unused_rxtx_clock_workaround_txbuf.atom_dump"};
}

WORKAROUND_TEXTS cdr_pll_texts(bool rarp) {
    if (rarp) return {"RARP Workaround", "RARP_FITTER_INSERTED_", "rarp_workaround_cdrpll_refclkmux.atom_dump"};
    return {"Unused RX Clock Workaround", "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_",
            "unused_rx_clock_workaround_cdrpll_refclkmux.atom_dump"};
}

bool rarp_dump_on(bool rarp) { return rarp && cfg_is_on("hssi_insert_atoms_rarp_atom_dump"); }

// A new atom named <prefix><block><index> under the root of the flow netlist's name space.
CDB_ATOM_NODE* create_named(AMM_ATOM_MOD_UTILITY* atom_mod, int basic_type, uint32_t oport, const char* prefix,
                            const char* block, int index) {
    HDB_INSTANCE_NAME* name = hssi_create_root_instance_name(PFLOW_ENV::get()->netlist(),
                                                             std::string(prefix) + block + std::to_string(index));
    CDB_ATOM_NODE* atom =
        atom_mod->create_named_atom(static_cast<CDB_ATOM_BASIC_TYPE>(basic_type),
                                    *dsym_enum_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(oport)), name);
    HSSI_ASSERT(atom != nullptr);
    return atom;
}

CDB_ATOM_OTERM* oterm_of(const CDB_ATOM_NODE* atom, uint32_t oport) {
    return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(oport), 0);
}

// Connects bit 0 of the input to the source; without a source the record carries none at all.
void connect(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_OTERM* source, CDB_ATOM_NODE* dst, uint32_t iport) {
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    if (source != nullptr) hssi_set_connection_source(&connection, source);
    connection.m_dst_atom = dst;
    connection.m_dst_port_type = static_cast<DB_INPUT_PORT_TYPE>(iport);
    connection.m_dst_index = 0;
    atom_mod->connect(connection, 0);
}

enum class TIE { FIRST_FLAG, SECOND_FLAG };

void tie_off(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* dst, uint32_t iport, TIE flag) {
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    connection.m_dst_atom = dst;
    connection.m_dst_port_type = static_cast<DB_INPUT_PORT_TYPE>(iport);
    connection.m_dst_index = 0;
    if (flag == TIE::FIRST_FLAG) {
        connection.m_tie_to_gnd = 1;
    } else {
        connection.m_tie_to_vcc = 1;
    }
    atom_mod->connect(connection, 0);
}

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
    HSSI_ASSERT(clkusr_or_sdm_osc_atom->get_atom_type() != CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM);
    if (!clkusr_or_sdm_osc_atom->is_of_kind(IO_PAD_KIND)) HSSI_INTERNAL_ERROR("ibuf_oterm");
    const CDB_ATOM_NODE* ibuf = CUT_ATOM_IO::get_input_buffer(clkusr_or_sdm_osc_atom);
    HSSI_ASSERT(ibuf);
    CDB_ATOM_OTERM* ibuf_oterm = oterm_of(ibuf, IBUF_OPORT);
    HSSI_ASSERT(ibuf_oterm);
    const CDB_ATOM_NODE* clock_buffer = hssi_find_type1_clock_buffer(ibuf_oterm);
    return clock_buffer != nullptr ? oterm_of(clock_buffer, CLOCK_BUFFER_OPORT) : ibuf_oterm;
}

}  // namespace

void hssi_set_connection_source(HSSI_PORT_CONNECTION* connection, CDB_ATOM_OTERM* source) {
    connection->m_src_atom = nullptr;
    connection->m_src_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUTPUT_PORT_TYPE_MAX_VALUE);
    connection->m_src_index = 0;
    connection->m_src_oterm = source;
}

void hssi_insert_workaround_tx_bufs(int index, bool rarp, bool use_location, bool constrain,
                                    const PFLOW_REGION_CONSTRAINT& region, DEV_GLOBAL_ID location,
                                    CDB_ATOM_NODE* source, CDB_ATOM_NODE** tx_buf) {
    const WORKAROUND_TEXTS texts = tx_buf_texts(rarp);
    hssi_debug_trace("TX BUF atoms inserted for %s ...", texts.title);
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    CDB_ATOM_NODE* buffer = create_named(atom_mod, hssi_is_zc_or_ze_base_family() ? TX_BUF_MK : TX_BUF_ZB, TX_BUF_OPORT,
                                         texts.prefix, "PMA_TX_BUF", index);
    *tx_buf = buffer;
    if (constrain) constrain_atom(buffer, use_location, region, location);
    if (source != nullptr) {
        // An output that cannot be added leaves the buffer's data input without a source.
        CDB_ATOM_OTERM* source_oterm = oterm_of(source, SOURCE_TX_BUF_OPORT);
        if (source_oterm == nullptr &&
            atom_mod->create_output_term(source, "_TX_RLPBK", static_cast<DB_OUTPUT_PORT_TYPE>(SOURCE_TX_BUF_OPORT),
                                         0)) {
            source_oterm = oterm_of(source, SOURCE_TX_BUF_OPORT);
        }
        connect(atom_mod, source_oterm, buffer, TX_BUF_DATA_IPORT);
    }
    tie_off(atom_mod, buffer, TX_BUF_TIED_IPORT, TIE::SECOND_FLAG);
    hssi_set_workaround_tx_buf_params(atom_mod, buffer, source);
    if (cfg_is_on("hssi_unused_rxtx_clock_workaround_atom_dump") || rarp_dump_on(rarp)) {
        hssi_debug_trace("Dumping details for %s inserted TX BUF atoms ...", texts.title);
        hssi_dump_atoms_to_project_file(texts.dump_file, {buffer});
    }
}

void hssi_insert_workaround_cdr_pll_and_refclk_mux(CDB_ATOM_NODE* clock_source, int index, bool use_location,
                                                   bool constrain, const PFLOW_REGION_CONSTRAINT& region,
                                                   DEV_GLOBAL_ID location, bool rarp, bool mode,
                                                   CDB_ATOM_NODE** refclk_mux, CDB_ATOM_NODE** pll) {
    const WORKAROUND_TEXTS texts = cdr_pll_texts(rarp);
    hssi_debug_trace("CDR_PLL and REFCLK mux atoms inserted for %s ...", texts.title);
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    CDB_ATOM_NODE* pld_adapt_mux = nullptr;
    CDB_ATOM_NODE* ksmm1 = nullptr;
    if (hssi_is_zc_or_ze_base_family()) {
        pld_adapt_mux = create_named(atom_mod, PLD_ADAPT_MUX, PLD_ADAPT_MUX_OPORT, texts.prefix,
                                     "PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT", index);
        ksmm1 = create_named(atom_mod, KSMM1_IF, KSMM1_IF_OPORT, texts.prefix, "KSMM1_IF", index);
    }
    CDB_ATOM_NODE* mux =
        create_named(atom_mod, REFCLK_MUX, REFCLK_MUX_OPORT, texts.prefix, "PMA_CDR_REFCLK_SELECT_MUX", index);
    *refclk_mux = mux;
    CDB_ATOM_NODE* cdr_pll = create_named(atom_mod, CDR_PLL, CDR_PLL_OPORT, texts.prefix, "PMA_CDR_PLL", index);
    *pll = cdr_pll;
    if (constrain) constrain_atom(cdr_pll, use_location, region, location);

    CDB_ATOM_OTERM* mux_clock = nullptr;
    // The mykon1 wiring needs the KSMM1 interface, which only the ZC and ZE base families get.
    const bool mykon1 = CUT_ATOM_UTIL::is_device_using_mykon1();
    const bool mykon1_wiring = mykon1 && ksmm1 != nullptr;
    if (hssi_is_listed_zb_base_device()) {
        mux_clock = clkusr_clock(clock_source);
    } else if (mykon1_wiring) {
        const CDB_ATOM_NODE* clkusr_or_sdm_osc_atom = clock_source;
        HSSI_ASSERT(clkusr_or_sdm_osc_atom != nullptr);
        HSSI_ASSERT(clkusr_or_sdm_osc_atom->get_atom_type() == CDB_ATOM_TOLVEN_SDM_OSCILLATOR_ENUM);
        CDB_ATOM_OTERM* oscillator_clock = nullptr;
        hssi_sdm_oscillator_clock_oterm(clock_source, &oscillator_clock);
        connect(atom_mod, oscillator_clock, pld_adapt_mux, MUX_CLOCK_IPORT);
        tie_off(atom_mod, ksmm1, KSMM_IPORT, TIE::FIRST_FLAG);
        CDB_ATOM_OTERM* reconfig = oterm_of(ksmm1, KSMM1_IF_OPORT);
        for (CDB_ATOM_NODE* reconfigured : {mux, pld_adapt_mux, cdr_pll})
            connect(atom_mod, reconfig, reconfigured, KSMM_IPORT);
        mux_clock = oterm_of(pld_adapt_mux, PLD_ADAPT_MUX_OPORT);
    } else if (mykon1) {
        hssi_debug_trace("%s: no KSMM1 interface outside the ZC and ZE base families; the reference-clock select "
                         "multiplexer %s keeps its clock input unconnected",
                         texts.title, mux->get_string_hpath().c_str());
    }
    connect(atom_mod, mux_clock, mux, MUX_CLOCK_IPORT);
    connect(atom_mod, oterm_of(mux, REFCLK_MUX_OPORT), cdr_pll, PLL_REFCLK_IPORT);

    if (mykon1_wiring) {
        hssi_copy_silicon_revision(ksmm1, clock_source);
        hssi_write_params(atom_mod, ksmm1, {E(2986, 1), E(2985, 1), E(2990, 1)});
    }
    hssi_copy_silicon_revision(mux, ksmm1);
    hssi_write_params(atom_mod, mux,
                      {E(16070, 0), E(16071, 0), E(16072, 0), E(16073, 0), E(16074, 0), E(16082, 0), E(16084, 18),
                       E(16075, 0), E(16085, 18), E(16086, 22), E(16087, 22), E(16088, 22), E(16089, 22)});
    hssi_set_workaround_cdr_pll_params(atom_mod, cdr_pll, mode, rarp, mux);

    if (cfg_is_on("hssi_unused_rx_clock_workaround_atom_dump") || rarp_dump_on(rarp)) {
        hssi_debug_trace("Dumping details for %s inserted CDR PLL and REFCLK Mux atoms ...", texts.title);
        hssi_dump_atoms_to_project_file(texts.dump_file, {mux, cdr_pll});
    }
}
