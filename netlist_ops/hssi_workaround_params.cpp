/*
 * Holds the fixed parameter tables for inserted transceiver atoms and picks one by device family,
 * basic atom type or element. Values go through the atom-modification utility in list order, while
 * the silicon revision and the TX data rate are set directly on the configurable-atom interface.
 * Setters that take no utility fetch the flow's, which must exist. Atoms of an unlisted type pass
 * through the switches without a table of their own.
 */
#include "netlist_ops/hssi_workaround_params.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_param_writes.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/pflow/pflow_env.h"

using namespace hssi_param_writes;

namespace {

// Written to the atom like any other revision, so an atom without a known revision holds -1
// explicitly.
constexpr int NO_SILICON_REVISION = -1;
constexpr double TX_BUF_DATA_RATE_MBPS = 1000;

// The ZB RX buffer's values; the same whether or not the pin output has loads.
void write_zb_rx_buf_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf, const CDB_ATOM_NODE* source_buf) {
    hssi_write_params(atom_mod, rx_buf,
                      {E(57131, 1), E(57141, 6), E(57138, 0), E(57177, 6), E(57179, 0), E(57164, 1), E(57130, 0),
                       V(29900, "00001000"), E(57139, 0)},
                      HSSI_BITS_THROUGH::CGA);
    // On the ZC and ZE families the revision comes from `source_buf`; on the flow's ZB family that
    // argument is ignored.
    hssi_copy_silicon_revision(rx_buf, source_buf);
}

}  // namespace

// Asks the flow for its family, whereas hssi_is_zc_or_ze_base_family takes no part in this test;
// hssi_copy_silicon_revision checks this one first.
bool hssi_flow_family_is_zb_two_strips() { return PFLOW_ENV::get()->cmp_family() == HSSI_FAMILY_ZB_TWO_STRIPS; }

AMM_ATOM_MOD_UTILITY* hssi_flow_atom_mod() {
    AMM_ATOM_MOD_UTILITY* atom_mod = PFLOW_ENV::get()->atom_mod_utility();
    HSSI_ASSERT(atom_mod != nullptr);
    return atom_mod;
}

// The parameter is written on every path, so a revision set earlier doesn't survive the call. For
// example, a ZC atom with a null source ends with -1. The result is true whether or not the write
// was accepted.
bool hssi_copy_silicon_revision(CDB_ATOM_NODE* atom, const CDB_ATOM_NODE* source) {
    int revision = NO_SILICON_REVISION;
    if (hssi_flow_family_is_zb_two_strips()) {
        revision = CUT_ZB_HSSI_PMA_UTIL::get_silicon_rev(hssi_current_device_enum());
    } else if (hssi_is_zc_or_ze_base_family() && source != nullptr) {
        // A source without a revision of its own leaves the atom without one too.
        int source_revision = NO_SILICON_REVISION;
        // Reading into a separate variable keeps `revision` at -1 unless the read succeeds.
        if (cga_current_interface()->get_enum_data(source, HSSI_PARAM_SILICON_REVISION, &source_revision))
            revision = source_revision;
    }
    cga_current_interface()->set_enum_data(atom, HSSI_PARAM_SILICON_REVISION, revision);
    return true;
}

void hssi_set_workaround_cdr_pll_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* pll, bool mode, bool rarp,
                                        CDB_ATOM_NODE* refclk_mux) {
    // The multiplexer serves as the revision's source, so on the ZC and ZE families its own
    // revision must be set before this call.
    hssi_copy_silicon_revision(pll, refclk_mux);
    if (hssi_is_zc_or_ze_base_family()) {
        hssi_write_params(atom_mod, pll, {E(16034, 1), E(16050, 6)});
    } else if (hssi_flow_family_is_zb_two_strips()) {
        hssi_write_params(atom_mod, pll, {B(1161, true), E(57077, 6)});
    }
    hssi_write_params(atom_mod, pll, {I(534, 1), I(533, 1), I(535, 16), I(536, 4), E(16061, 2)});
    // With `mode` set, a RARP PLL gets mode 3 and any other gets 1, both with reference clock 3.
    // Without it, a RARP PLL gets mode 2 and its reference-clock parameter isn't written here; a
    // PLL that is neither keeps both parameters as they were.
    if (mode) {
        hssi_write_params(atom_mod, pll, {E(HSSI_PARAM_CDR_PLL_MODE, rarp ? 3 : 1), E(HSSI_PARAM_CDR_PLL_REFCLK, 3)});
    } else if (rarp) {
        hssi_write_params(atom_mod, pll, {E(HSSI_PARAM_CDR_PLL_MODE, 2)});
    }
}

void hssi_set_workaround_tx_buf_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* tx_buf,
                                       const CDB_ATOM_NODE* source) {
    hssi_copy_silicon_revision(tx_buf, source);
    // The three tables are the same kind of list under different parameter numbers, because each
    // buffer generation has its own identifiers. A change to one usually has to be weighed against
    // the other two.
    switch (tx_buf->get_basic_atom_type()) {
    case HSSI_BASIC_TYPE_MK_TX_BUFFER:
        hssi_write_params(atom_mod, tx_buf,
                          {E(5081, 1), E(5109, 0), E(5110, 0), E(5098, 0), E(5099, 0), E(5083, 1), E(5084, 1),
                           E(5054, 0), E(5091, 0), E(5092, 0)});
        break;
    case HSSI_BASIC_TYPE_ZB_TX_BUFFER:
        hssi_write_params(atom_mod, tx_buf,
                          {B(1173, true), E(57233, 0), E(57265, 0), E(57228, 0), E(57262, 0), E(57237, 1), E(57266, 1),
                           E(57270, 0), E(57223, 0), E(57263, 0)});
        break;
    case HSSI_BASIC_TYPE_MK2_TX_BUFFER:
        hssi_write_params(atom_mod, tx_buf,
                          {E(4760, 1), E(4795, 0), E(4796, 0), E(4784, 0), E(4785, 0), E(4763, 1), E(4764, 1),
                           E(4730, 0), E(4771, 0), E(4772, 0)});
        break;
    default:
        break;
    }
    // Runs after the switch, so a buffer of an unlisted type still gets the 1000 Mbps rate and its
    // revision.
    cga_current_interface()->set_time_value(tx_buf, HSSI_PARAM_TX_BUFFER_DATA_RATE,
                                            BIG_TIME(TX_BUF_DATA_RATE_MBPS, TIME_UNIT_MBPS));
}

void hssi_set_rarp_rx_buf_params_with_fanout(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf,
                                             const CDB_ATOM_NODE* source_buf) {
    // Selection is by element here, while the TX setters select by basic atom type.
    switch (rx_buf->get_element_enum()) {
    case DEV_ELEMENT_RX_BUFFER:
        write_zb_rx_buf_params(atom_mod, rx_buf, source_buf);
        break;
    case DEV_ELEMENT_MK_RX_BUFFER:
        hssi_write_params(atom_mod, rx_buf,
                          {E(4965, 1), E(4992, 6), E(4985, 0), E(4993, 6), E(4986, 0), E(4995, 1), E(4962, 0),
                           V(4609, "00001000"), E(4989, 0)},
                          HSSI_BITS_THROUGH::CGA);
        // The revision is copied between the two groups of values, after the first has been
        // written through CGA.
        hssi_copy_silicon_revision(rx_buf, source_buf);
        hssi_write_params(atom_mod, rx_buf, {E(5012, 1), E(5000, 1), E(4984, 1), E(4957, 1), E(4963, 1), E(4998, 1)});
        break;
    case DEV_ELEMENT_MK2_RX_BUFFER:
        hssi_copy_silicon_revision(rx_buf, source_buf);
        hssi_write_params(atom_mod, rx_buf, {E(4599, 1), E(4592, 1), E(4589, 7), E(4588, 7), E(4570, 2)});
        break;
    default:
        break;
    }
}

void hssi_set_rarp_rx_buf_params_without_fanout(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* rx_buf,
                                                const CDB_ATOM_NODE* source_buf) {
    switch (rx_buf->get_element_enum()) {
    case DEV_ELEMENT_MK2_RX_BUFFER:
        // Parameter 4592 is what tells the two cases apart for this buffer: 0 here without loads,
        // 1 with loads. Parameter 4588 is 7 in both.
        hssi_write_params(atom_mod, rx_buf, {E(4593, 1), E(4588, 7), E(4592, 0)});
        hssi_copy_silicon_revision(rx_buf, source_buf);
        break;
    case DEV_ELEMENT_MK_RX_BUFFER:
        // Only this one value is written for the first-generation buffer; `source_buf` isn't used
        // and the revision stays as it was.
        hssi_write_params(atom_mod, rx_buf, {E(4996, 1)});
        break;
    case DEV_ELEMENT_RX_BUFFER:
        write_zb_rx_buf_params(atom_mod, rx_buf, source_buf);
        break;
    default:
        break;
    }
}

void hssi_set_reserved_tx_buf_params(AMM_ATOM_MOD_UTILITY* atom_mod, CDB_ATOM_NODE* tx_buf,
                                     const CDB_ATOM_NODE* source_buf) {
    // Comes before the switch, so a buffer of any basic type receives its revision, even one with
    // no table below.
    hssi_copy_silicon_revision(tx_buf, source_buf);
    switch (tx_buf->get_basic_atom_type()) {
    case HSSI_BASIC_TYPE_MK_TX_BUFFER:
        hssi_write_params(atom_mod, tx_buf,
                          {E(5098, 0), E(5118, 1), E(5091, 0), E(5099, 0), E(5092, 0), E(5065, 0), E(5068, 0),
                           E(5066, 1), E(5107, 0), V32(4626, 8), V32(4623, 1), E(5101, 1)},
                          HSSI_BITS_THROUGH::CGA);
        break;
    case HSSI_BASIC_TYPE_MK2_TX_BUFFER:
        hssi_write_params(atom_mod, tx_buf, {E(4784, 1), E(4795, 1), E(4787, 1), E(4763, 1), E(4797, 1)});
        break;
    default:
        break;
    }
}

void hssi_set_rarp_cdr_pll_params(CDB_ATOM_NODE* pll) {
    AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
    // The decision rests on the netlist, not on a flag, so the PLL's TX-buffer output must already
    // be connected when this is called.
    const bool drives_tx_buf =
        CUT_ATOM_UTIL::get_atom_via_atom_oterm(pll, HSSI_OPORT_TX_BUFFER_SOURCE, 0, CUT_ATOM_FILTER(), 1) != nullptr;
    if (drives_tx_buf) {
        // The same pair that hssi_set_workaround_cdr_pll_params gives a RARP PLL with `mode` set;
        // keep the two in step.
        hssi_write_params(atom_mod, pll, {E(HSSI_PARAM_CDR_PLL_MODE, 3), E(HSSI_PARAM_CDR_PLL_REFCLK, 3)});
    } else if (pll->get_element_enum() == DEV_ELEMENT_MK2_CDR_PLL) {
        // The element matters only when no TX buffer is driven; a second-generation PLL that
        // drives one takes the branch above.
        hssi_write_params(atom_mod, pll, {E(4372, 2), E(4375, 6), E(4388, 0)});
    } else {
        // Unlike the setter used at insertion, this also writes the reference-clock parameter, as
        // 0.
        hssi_write_params(atom_mod, pll, {E(HSSI_PARAM_CDR_PLL_MODE, 2), E(HSSI_PARAM_CDR_PLL_REFCLK, 0)});
    }
}

// Repeats the `mode` branch of hssi_set_workaround_cdr_pll_params: 3 and 3 for RARP, 1 and 3
// otherwise.
void hssi_set_bti_cdr_pll_params(CDB_ATOM_NODE* pll, bool rarp) {
    hssi_write_params(hssi_flow_atom_mod(), pll,
                      {E(HSSI_PARAM_CDR_PLL_MODE, rarp ? 3 : 1), E(HSSI_PARAM_CDR_PLL_REFCLK, 3)});
}
