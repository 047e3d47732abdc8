// Reference-clock multiplexers and the CDR PLLs behind them.
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"

namespace {

// The CDR PLL kinds: their elements and their basic types.
constexpr uint16_t CDR_PLL_ELEMENT = 3492;
constexpr uint16_t CDR_PLL_MK2_ELEMENT = 3453;
constexpr uint16_t CDR_PLL_BASIC_TYPE = 161;
constexpr uint16_t CDR_PLL_MK2_BASIC_TYPE = 117;
// The BTI set-up writes this mode into the PLL.
constexpr CGA_PARAM_ID CDR_PLL_BTI_MODE_PARAM = 16052;
constexpr int CDR_PLL_BTI_MODE = 3;

// An atom counts as a CDR PLL when either its element or its basic type matches one of the two
// kinds, so element 3492 is enough whatever the basic type is.
bool is_cdr_pll(const CDB_ATOM_NODE* atom) {
    const auto element = static_cast<uint16_t>(atom->get_element_enum());
    const auto basic_type = static_cast<uint16_t>(atom->get_basic_atom_type());
    return element == CDR_PLL_ELEMENT || element == CDR_PLL_MK2_ELEMENT || basic_type == CDR_PLL_BASIC_TYPE ||
           basic_type == CDR_PLL_MK2_BASIC_TYPE;
}

}  // namespace

CDB_ATOM_NODE* CUT_ATOM_UTIL::get_cdrpll_atom_driven_by_refclk_mux(const CDB_ATOM_NODE* refclk_mux) {
    if (refclk_mux == nullptr) return nullptr;
    // The search goes output by output and load by load and stops at the first CDR PLL, so with
    // several of them on one mux the order of the terminals decides which is returned.
    for (const CDB_ATOM_OTERM* oterm : refclk_mux->oterms()) {
        for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
            if (is_cdr_pll(load->get_atom())) return load->get_atom();
        }
    }
    return nullptr;
}

// A null atom, a failed read of the parameter and a mode other than 3 all give false. The int
// argument has no effect.
bool CUT_ATOM_UTIL::is_cdr_pll_atom_in_BTI_mode(const CDB_ATOM_NODE* cdr_pll, int) {
    int mode = 0;
    return cdr_pll != nullptr && cga_current_interface()->get_enum_data(cdr_pll, CDR_PLL_BTI_MODE_PARAM, &mode) &&
           mode == CDR_PLL_BTI_MODE;
}
