#include "platform_fixtures/synth/synth_design.h"

#include "platform/cdb/cdb_atom_term.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

namespace {

// The output of `src` at (oport, oindex) drives the input of `dst` at (iport, iindex); nothing when
// either atom is missing (a role the family does not have).
void wire(CDB_ATOM_NODE* src, uint32_t oport, uint16_t oindex, CDB_ATOM_NODE* dst, uint32_t iport,
          uint16_t iindex = 0) {
    if (src == nullptr || dst == nullptr) return;
    CDB_NETLIST_BUILDER::connect(src, oport, oindex, dst, iport, iindex);
}

void wire(CDB_ATOM_NODE* src, uint32_t oport, CDB_ATOM_NODE* dst, uint32_t iport) { wire(src, oport, 0, dst, iport); }

bool has(DEV_ELEMENT_ENUM element) { return element != static_cast<DEV_ELEMENT_ENUM>(0); }

// Pins: a pad's output 10 feeds an input buffer, an output buffer's output 9 feeds a pad.
constexpr uint32_t PAD_PORT = 10;
constexpr uint32_t OBUF_PAD_PORT = 9;
// Core logic ports.
constexpr uint32_t CORE_IN = 12;
constexpr uint32_t CORE_OUT = 9;

}  // namespace

// --- hand fixture ------------------------------------------------------------------------------

CDB_ATOM_NODE* SYNTH_TX_RX_DESIGN::add_core_load(const std::string& name, uint32_t iport) {
    CDB_ATOM_NODE* core = builder.atom(name, synth::CORE_LAB);
    wire(tx, synth::OPORT_DATA_OUT, core, iport);
    return core;
}

CDB_ATOM_NODE* SYNTH_TX_RX_DESIGN::add_core_source(const std::string& name, CDB_ATOM_NODE* load, uint32_t iport,
                                                   uint16_t index, uint32_t oport) {
    CDB_ATOM_NODE* core = builder.atom(name, synth::CORE_LAB);
    wire(core, oport, 0, load, iport, index);
    return core;
}

std::unique_ptr<SYNTH_TX_RX_DESIGN> synth_make_tx_rx_design() {
    auto design = std::make_unique<SYNTH_TX_RX_DESIGN>();
    design->tx = design->builder.atom("tx0", synth::TX_BUF_ZC).basic_type(139).out(synth::OPORT_DATA_OUT);
    design->rx = design->builder.atom("rx0", synth::RX_BUF_ZC).basic_type(136);
    design->rx_in = CDB_NETLIST_BUILDER::connect(design->tx, synth::OPORT_DATA_OUT, design->rx, synth::IPORT_DATA_IN);
    design->tx_out = design->tx->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(synth::OPORT_DATA_OUT));
    return design;
}

// --- generated parts ---------------------------------------------------------------------------

size_t SYNTH_XCVR_DESIGN::atom_count() const { return netlist().nodes(CDB_TRAVERSAL_HIERARCHY).size(); }

std::unique_ptr<SYNTH_XCVR_DESIGN> synth_make_xcvr_design(const SYNTH_XCVR_DEVICE& part,
                                                          const SYNTH_XCVR_DESIGN_SHAPE& shape) {
    using namespace synth_xcvr;
    const FAMILY_TABLE& t = part.table;
    auto design = std::make_unique<SYNTH_XCVR_DESIGN>();
    CDB_NETLIST_BUILDER& b = design->builder;
    const auto atom = [&](DEV_ELEMENT_ENUM element, const std::string& name) -> CDB_ATOM_NODE* {
        return has(element) ? b.atom(name, element).node() : nullptr;
    };

    // The reference clock: a pin through an input buffer into the strip's divider.
    design->refclk_pad = atom(synth::IO_PAD, "refclk_pad");
    design->refclk_io_in = atom(synth::IO_INPUT_BUFFER, "refclk_ibuf");
    design->refclk_divider = atom(t.refclk_divider, "refclk_div");
    wire(design->refclk_pad, PAD_PORT, design->refclk_io_in, IPORT_IBUF_PAD_IN);
    wire(design->refclk_io_in, OPORT_IBUF_DATA_OUT, design->refclk_divider, IPORT_IBUF_PAD_IN);

    // The bonding group: one PLL and its master CGB for every channel.
    design->lc_pll = atom(t.lc_pll, "lc_pll");
    design->master_cgb = atom(t.master_cgb, "master_cgb");
    wire(design->refclk_divider, OPORT_REFCLK_CORE, design->lc_pll, IPORT_PLL_REFCLK);
    wire(design->lc_pll, OPORT_PLL_CLOCK, design->master_cgb, IPORT_MASTER_CGB_CLOCK);
    if (shape.ksmm) design->ksmm = atom(t.ksmm, "ksmm");
    if (shape.aux_blocks) {
        design->pma_aux = atom(t.pma_aux, "pma_aux");
        design->pm_uc = atom(t.pm_uc, "pm_uc");
    }

    for (int c = 0; c < shape.channels; ++c) {
        const std::string n = std::to_string(c);
        SYNTH_XCVR_DESIGN_CHANNEL ch;
        ch.tx_buf = b.atom("tx_buf" + n, t.tx_buf).node();
        ch.rx_buf = b.atom("rx_buf" + n, t.rx_buf).node();
        ch.cdr_pll = atom(t.cdr_pll, "cdr_pll" + n);
        // The CGB's atom type is its element, as the xN port table of the device data names it.
        ch.tx_cgb = has(t.tx_cgb) ? b.atom("tx_cgb" + n, t.tx_cgb, t.tx_cgb).node() : nullptr;
        ch.pld_adapt_tx = atom(t.pld_adapt_tx, "pld_adapt_tx" + n);
        ch.pld_adapt_rx = atom(t.pld_adapt_rx, "pld_adapt_rx" + n);
        ch.io_in = atom(synth::IO_INPUT_BUFFER, "rx_ibuf" + n);
        ch.io_out = atom(synth::IO_OUTPUT_BUFFER, "tx_obuf" + n);
        ch.rx_pad = atom(synth::IO_PAD, "rx_pad" + n);
        ch.tx_pad = atom(synth::IO_PAD, "tx_pad" + n);

        // Receive path: pin, input buffer, RX buffer with its CDR, RX adapter.
        wire(ch.rx_pad, PAD_PORT, ch.io_in, IPORT_IBUF_PAD_IN);
        wire(ch.io_in, OPORT_IBUF_DATA_OUT, ch.rx_buf, IPORT_RX_DATA_IN);
        wire(ch.rx_buf, OPORT_RX_LOOPBACK, ch.cdr_pll, IPORT_CDR_LOOPBACK);
        wire(ch.cdr_pll, OPORT_CDR_CLOCK, ch.rx_buf, IPORT_RX_CDR_CLOCK);
        wire(design->refclk_divider, OPORT_REFCLK_CORE, ch.cdr_pll, IPORT_PLL_REFCLK);
        wire(ch.rx_buf, OPORT_RX_DATA_OUT, ch.pld_adapt_rx, IPORT_PLD_ADAPT_RX);
        // Transmit path: TX adapter, TX buffer clocked through its CGB, output buffer, pin.
        wire(ch.pld_adapt_tx, OPORT_PLD_ADAPT_MUX, ch.tx_buf, IPORT_TX_DATA_IN);
        wire(ch.tx_buf, OPORT_TX_DATA_OUT, ch.io_out, IPORT_OBUF_DATA_IN);
        wire(ch.io_out, OBUF_PAD_PORT, ch.tx_pad, OBUF_PAD_PORT);
        if (ch.tx_cgb != nullptr) {
            wire(ch.tx_cgb, OPORT_CGB_CLOCK, ch.tx_buf, IPORT_TX_CGB_CLOCK_IN);
            wire(design->lc_pll, OPORT_PLL_CLOCK, 0, ch.tx_cgb, IPORT_TX_CGB_CLOCK, 0);
            wire(design->master_cgb, OPORT_CGB_CLOCK, ch.tx_cgb, IPORT_TX_CGB_BONDING);
        } else {
            wire(design->lc_pll, OPORT_PLL_CLOCK, ch.tx_buf, IPORT_TX_CGB_CLOCK_IN);
        }
        wire(design->ksmm, OPORT_KSMM, 0, ch.tx_buf, IPORT_KSMM, 0);
        wire(design->ksmm, OPORT_KSMM, 0, ch.rx_buf, IPORT_KSMM, 0);
        // Core logic on the adapters' core ports.
        if (shape.core_logic) {
            ch.core_src = b.atom("core_src" + n, synth::CORE_LAB).node();
            ch.core_dst = b.atom("core_dst" + n, synth::CORE_LAB).node();
            wire(ch.core_src, CORE_OUT, ch.pld_adapt_tx, IPORT_PLD_ADAPT_CORE);
            wire(ch.pld_adapt_rx, OPORT_PLD_ADAPT_DCM, ch.core_dst, CORE_IN);
        }
        design->channels.push_back(ch);
    }
    return design;
}
