// What a memory-mapped interface reconfigures, from the blocks its reconfiguration output drives.
#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/hinf/hinf_device_data.h"

namespace {

constexpr int TRAVERSAL_FIRST = 1;
constexpr int TRAVERSAL_NEXT = 3;

// One flag for each kind of block met on the interface's output; note_load sets them and type_of
// reads them.
struct REACHED_BLOCKS {
    bool tx_channel = false;
    bool rx_channel = false;
    bool lc_pll = false;
    bool cdr_pll = false;
    bool master_cgb = false;
};

// The source is tested as well as the level: an input that something drives is no constant tie,
// whatever is_gnd or is_vcc say.
bool is_constant_tie(const CDB_ATOM_ITERM* iterm) {
    return iterm->get_source() == nullptr && (iterm->is_gnd() || iterm->is_vcc());
}

// A second load of a kind already seen falls through to the later tests, which do not match it.
void note_load(REACHED_BLOCKS& seen, DEV_ELEMENT_ENUM element, const HINF_DEVICE_DATA& device_data) {
    // The name is needed for the CDR PLL, which is recognised by the text CDR_PLL in its element
    // name; the other kinds are recognised through the device data.
    const std::string name = hssi_element_name(element);
    if (!seen.tx_channel && device_data.is_tx_channel_element(element)) {
        seen.tx_channel = true;
    } else if (!seen.rx_channel && device_data.is_rx_channel_element(element)) {
        seen.rx_channel = true;
    } else if (!seen.lc_pll && element == device_data.get_lc_pll_element()) {
        seen.lc_pll = true;
    } else if (!seen.cdr_pll && name.find("CDR_PLL") != std::string::npos) {
        seen.cdr_pll = true;
    } else if (!seen.master_cgb) {
        // This assigns the test's result, so the guard above matters: without it, a later load of
        // another kind would clear the flag.
        seen.master_cgb = device_data.is_master_cgb_element(element);
    }
}

// Turns the flags into one type. The order of the tests matters: the clock and PLL blocks come
// before the plain channels, and each return narrows what the later lines can still see.
HSSI_KSMM_IF_TYPE type_of(const REACHED_BLOCKS& seen) {
    const bool ksmmif_has_txchnl = seen.tx_channel;
    const bool ksmmif_has_rxchnl = seen.rx_channel;
    const bool ksmmif_has_cdrpll = seen.cdr_pll;
    // A receiver with its own CDR PLL is a receive channel, not a CDR PLL interface.
    if (ksmmif_has_rxchnl && ksmmif_has_cdrpll && !ksmmif_has_txchnl) return HSSI_KSMM_IF_TYPE::RX_ONLY;
    if (seen.master_cgb) {
        // On this path a master CGB may share its interface with an LC PLL only, never with a
        // channel or a CDR PLL.
        HSSI_ASSERT(!ksmmif_has_rxchnl && !ksmmif_has_txchnl && !ksmmif_has_cdrpll);
        return seen.lc_pll ? HSSI_KSMM_IF_TYPE::MCGB_AND_LCPLL : HSSI_KSMM_IF_TYPE::MCGB_ONLY;
    }
    if (seen.lc_pll) {
        HSSI_ASSERT(!ksmmif_has_rxchnl && !ksmmif_has_txchnl && !ksmmif_has_cdrpll);
        return HSSI_KSMM_IF_TYPE::LCPLL_ONLY;
    }
    if (ksmmif_has_cdrpll) {
        if (!ksmmif_has_txchnl) return HSSI_KSMM_IF_TYPE::CDRPLL_ONLY;
        // A TX channel is present here. With an RX channel as well, the CDR PLL counts as part of
        // the receiver and the result is TX_AND_RX; without one, the CDR PLL stands on its own
        // beside the transmitter.
        return ksmmif_has_rxchnl ? HSSI_KSMM_IF_TYPE::TX_AND_RX : HSSI_KSMM_IF_TYPE::CDRPLL_AND_TX;
    }
    if (ksmmif_has_rxchnl) return ksmmif_has_txchnl ? HSSI_KSMM_IF_TYPE::TX_AND_RX : HSSI_KSMM_IF_TYPE::RX_ONLY;
    return ksmmif_has_txchnl ? HSSI_KSMM_IF_TYPE::TX_ONLY : HSSI_KSMM_IF_TYPE::NONE;
}

}  // namespace

// Collects the kinds of blocks on output bit 0 and lets type_of name the combination. For example,
// loads on a TX channel and a CDR PLL set two flags and give CDRPLL_AND_TX.
HSSI_KSMM_IF_TYPE HSSI_KSMM_UTIL_ZB_ZC::classify_interface(CDB_ATOM_NODE* hssi_ksmm_if_atom) {
    HSSI_ASSERT(hssi_ksmm_if_atom->is_hssi_ksmm_if() || hssi_ksmm_if_atom->is_hssi_ksmm1_if() ||
                hssi_ksmm_if_atom->is_hssi_ksmm2_if());
    REACHED_BLOCKS seen;
    // An interface without this output leaves all flags false, which type_of turns into NONE.
    if (const CDB_ATOM_OTERM* reconfig = hssi_ksmm_if_atom->get_output_term_by_type(HSSI_OPORT_KSMM_IF_OUT, 0)) {
        const HINF_DEVICE_DATA& device_data = *hssi_get_device_data();
        for (const CDB_ATOM_ITERM* load = reconfig->begin_iterm_fanout(TRAVERSAL_FIRST); load != nullptr;
             load = load->get_next_fanout(TRAVERSAL_NEXT)) {
            // Unconnected inputs and constant ties say nothing about what is reconfigured, so they
            // must not set a flag.
            if (!load->is_connected(false) || is_constant_tie(load)) continue;
            note_load(seen, load->get_atom()->get_element_enum(), device_data);
        }
    }
    const HSSI_KSMM_IF_TYPE type = type_of(seen);
    const int atom_id = static_cast<int>(hssi_ksmm_if_atom->get_id());
    // The finished line serves as the format string of the trace call, with %d left for the atom's
    // id. The type names hold no percent sign, so it stays the only conversion.
    const std::string type_line = std::string("ksmmif_type is ") + hssi_ksmm_if_type_name(type) + ", atom_id = %d";
    hssi_debug_trace(type_line.c_str(), atom_id);
    hssi_debug_trace("KSMM_IF id name: %d, %s", atom_id, hssi_ksmm_if_atom->get_string_hpath().c_str());
    return type;
}
