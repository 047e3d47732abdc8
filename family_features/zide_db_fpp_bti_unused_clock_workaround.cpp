// The unused-channel work-around: duplex channel locations whose CDR PLL or TX buffer the placed
// design leaves empty get a fitter-inserted CDR PLL (with its reference-clock select multiplexer,
// clocked by the CLKUSR pin or the SDM oscillator) or TX buffer, so that the unused analog circuits
// keep toggling. The new atoms are solved in a netlist of their own while pinned to the first usable
// location of their kind, then go back to the design's netlist unpinned; the constraint the inserter
// recorded keeps them at the channel they preserve.
#include "family_features/hssi_family_features_process_state.h"
#include "family_features/zide_db_fpp_bti_mitigation.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_workaround_atoms.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/branel/branel_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Both insertion methods below hand this to BRANEL::get_standard_instructor, so CDR PLLs and TX
// buffers are solved with the instructor of the same stage.
constexpr int SOLVE_STAGE = 2;

// The FPP location and cell queries in this code take symbols, while the device model speaks of
// DEV elements, so element types pass through here before a lookup.
FPP_SYMBOL symbol_of(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element); }

// The TX buffer element of the current family; none for a family without the work-around.
DEV_ELEMENT_ENUM tx_buf_element() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    // Without a current device or its basic info the family becomes -1 instead of being read
    // through a null pointer.
    const int family = device != nullptr && device->get_basic_info() != nullptr
                           ? static_cast<int>(device->get_basic_info()->get_family_enum())
                           : -1;
    if (family == HSSI_FAMILY_ZB_TWO_STRIPS || family == HSSI_FAMILY_ZB_15) return DEV_ELEMENT_TX_BUFFER;
    if (hssi_is_zc_or_ze_base_family()) return DEV_ELEMENT_MK_TX_BUFFER;
    // Callers must test for this value before using the element: classification then records no
    // channel, and the TX buffer inserter returns 0.
    return DEV_ELEMENT_NONE;
}

// Takes ownership of the message and destroys it once it is posted, so a caller must pass a
// heap-allocated message and not keep the pointer.
void post(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

// A netlist of the atoms being solved, in the design netlist's name space; the atoms go back to the
// design before it is destroyed.
std::unique_ptr<CDB_ATOM_NETLIST> temporary_netlist(CDB_ATOM_NETLIST* design) {
    auto netlist = std::make_unique<CDB_ATOM_NETLIST>();
    netlist->set_name_space(design->get_name_space());
    return netlist;
}

}  // namespace

// Works from the pads inward: of all I/O pad locations it keeps those whose pad is in
// m_channel_specific_pads, climbs from the pin to its duplex channel, and classifies that channel
// under the pin's name. Results are appended to the lists, which are not cleared here, so the
// debug totals also include whatever the caller had already put in them.
void ZIDE_DB_FPP_BTI_MITIGATION::find_channel_specific_locations(const STRIP_ON& strip_on, UNUSED_CHANNELS& lists) {
    if (m_debug) std::printf("Computing Channel specific CDR PLL and TX BUF locations with BTI impact ...\n");
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PAD_INFO* pad_info = device != nullptr ? device->get_pad_info() : nullptr;
    const FPP_SYMBOL channel_type = cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    for (FPP_LOCATION* pin : fpp_device()->get_locations(symbol_of(DEV_ELEMENT_IO_PAD))) {
        const DEV_PAD* pad =
            pad_info != nullptr ? pad_info->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(pin->payload())) : nullptr;
        // The order of the tests matters: the null check protects the later ones, and the string
        // check must pass before the pad name is read below.
        if (pad == nullptr || m_channel_specific_pads.count(pad) == 0 ||
            !pad->is_valid_string_enum(HSSI_PAD_STRING_NAME))
            continue;
        const std::string& pin_name = pad->get_string_data(HSSI_PAD_STRING_NAME);
        const std::vector<FPP_LOCATION*> ch_locs = pin->get_ancestors_with_type(channel_type);
        // A selected pad may belong to no duplex channel. It is then skipped with a debug note
        // only, and the remaining pads are still handled.
        if (ch_locs.empty()) {
            if (m_debug)
                std::printf("No transciever channels exist corresponding to pin-name '%s'. Unused RX-TX Clock "
                            "Workaroud will not be performed\n",
                            pin_name.c_str());
            continue;
        }
        HSSI_ASSERT(ch_locs.size() == 1);
        // Column 0 maps to strip 0 and every other column to strip 1, so a channel at x = 0 reads
        // strip_on[0] and one at x = 50 reads strip_on[1]. Channels on a strip that is switched
        // off never reach the lists.
        if (strip_on[ch_locs.front()->x() == 0 ? 0 : 1])
            classify_channel_location(true, ch_locs.front(), pin_name, lists);
    }
    if (m_debug) {
        std::printf("\tTotal empty CDR PLL and TX BUF locations = %lu\n", lists.both_empty.size());
        std::printf("\tTotal empty CDR PLL and used TX BUF locations = %lu\n", lists.cdr_only_empty.size());
        std::printf("\tTotal used CDR PLL and empty TX BUF locations = %lu\n", lists.tx_only_empty.size());
    }
}

// Takes every duplex channel on an enabled strip, whatever its pads. Passing false and an empty
// name keeps classify_channel_location from recording preserved pin names or posting the message
// about a channel that is already in use.
void ZIDE_DB_FPP_BTI_MITIGATION::find_global_locations(const STRIP_ON& strip_on, UNUSED_CHANNELS& lists) {
    if (m_debug) std::printf("Computing Global CDR PLL and TX BUF locations with BTI impact ...\n");
    for (FPP_LOCATION* channel : fpp_device()->get_locations(cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER))) {
        if (strip_on[channel->x() == 0 ? 0 : 1]) classify_channel_location(false, channel, "", lists);
    }
    if (m_debug) {
        std::printf("\tTotal empty CDR PLL and TX BUF locations = %lu\n", lists.both_empty.size());
        std::printf("\tTotal empty CDR PLL and used TX BUF locations = %lu\n", lists.cdr_only_empty.size());
        std::printf("\tTotal used CDR PLL and empty TX BUF locations = %lu\n", lists.tx_only_empty.size());
    }
}

// True only when an RX channel cell is placed in this channel and has no RX buffer or no RX
// deserializer beneath it. A channel without an RX location, or with nothing placed there, gives
// false, so that a wholly unused channel still goes on to be classified. For example, a cell with
// a buffer but no deserializer gives true, and one with both gives false.
bool ZIDE_DB_FPP_BTI_MITIGATION::is_rx_channel_incomplete(const FPP_LOCATION* channel) const {
    const std::vector<FPP_LOCATION*> rx_locs = channel->get_descendants(cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER));
    if (rx_locs.empty()) return false;
    HSSI_ASSERT(rx_locs.size() == 1);
    if (rx_locs.front()->get_cells().empty()) return false;
    const FPP_CELL* rx_cell = rx_locs.front()->get_cells().front();
    return rx_cell->get_descendants(symbol_of(DEV_ELEMENT_RX_BUFFER)).empty() ||
           rx_cell->get_descendants(symbol_of(DEV_ELEMENT_RX_DESERIALIZER)).empty();
}

// Puts a channel into at most one of the three lists, as a pair of CDR PLL location first and TX
// buffer location second. Both are stored even if only one is empty, because the insertion methods
// read their target from the pair and the RX/TX work-around reaches a used PLL through the first
// member. A channel lacking either location is left out of the lists.
void ZIDE_DB_FPP_BTI_MITIGATION::classify_channel_location(bool channel_specific, FPP_LOCATION* channel,
                                                           const std::string& pin_name, UNUSED_CHANNELS& lists) {
    // A used RX channel that lacks one of its two sub-blocks is the design's business.
    if (is_rx_channel_incomplete(channel)) return;
    auto note_empty = [&](const FPP_LOCATION* location, const char* what) {
        if (m_debug) {
            std::printf("  Found empty %s location\n", what);
            std::printf("    Location X = %d, Y = %d, Z = %d\n", location->x(), location->y(), location->z());
            if (channel_specific) std::printf("    Pin-name = %s\n", pin_name.c_str());
        }
        // The collection holds each name once, so a pin whose channel has both an empty PLL and an
        // empty TX buffer still counts as one preserved pin.
        if (channel_specific) m_preserved_pin_names.insert(pin_name);
    };
    const std::vector<FPP_LOCATION*> cdr_pll_locs = channel->get_descendants(symbol_of(DEV_ELEMENT_CDR_PLL));
    if (cdr_pll_locs.empty()) return;
    HSSI_ASSERT(cdr_pll_locs.size() == 1);
    FPP_LOCATION* cdr_pll = cdr_pll_locs.front();
    // Empty means that no cell is placed at the location. This result and the matching one for the
    // TX buffer together choose the list: a PLL without a cell beside a TX buffer with one goes to
    // cdr_only_empty.
    const bool cdr_pll_empty = cdr_pll->get_cells().empty();
    if (cdr_pll_empty) note_empty(cdr_pll, "CDR PLL");

    const DEV_ELEMENT_ENUM tx_buf_type = tx_buf_element();
    if (tx_buf_type == DEV_ELEMENT_NONE) {
        if (m_debug) std::printf("Family not supported.\n");
        return;
    }
    const std::vector<FPP_LOCATION*> tx_buf_locs = channel->get_descendants(symbol_of(tx_buf_type));
    if (tx_buf_locs.empty()) return;
    HSSI_ASSERT(tx_buf_locs.size() == 1);
    FPP_LOCATION* tx_buf = tx_buf_locs.front();
    const bool tx_buf_empty = tx_buf->get_cells().empty();
    if (tx_buf_empty) note_empty(tx_buf, "TX BUF");

    if (cdr_pll_empty && tx_buf_empty) {
        lists.both_empty.emplace_back(cdr_pll, tx_buf);
    } else if (cdr_pll_empty) {
        lists.cdr_only_empty.emplace_back(cdr_pll, tx_buf);
    } else if (tx_buf_empty) {
        lists.tx_only_empty.emplace_back(cdr_pll, tx_buf);
    } else if (channel_specific && m_preserved_pin_names.count(pin_name) == 0) {
        post(msg_WHSSI_HSSI_NO_RX_CLK_WA_CDRPLL_ALREADY_EXISTS(pin_name));
    }
}

// Inserts one CDR PLL for each entry, aimed at the entry's first location, and returns how many.
// It returns 0 when there is no clock source or no valid PLL location. The whole list is solved in
// one go between two loops: the first inserts, moves and pins the atoms, the second sets their
// parameters and returns them to the design.
int ZIDE_DB_FPP_BTI_MITIGATION::insert_unused_rx_clock_atoms(bool rxtx, HSSI_INSERTED_ATOM_KIND numbering,
                                                             const CHANNEL_LIST& list) {
    CDB_ATOM_NODE* clock_source = nullptr;
    // CLKUSR wins when both sources are possible, and its pin atom is looked up on each call. The
    // oscillator atom is searched for only while m_sdm_osc_atom is null, so later calls reuse the
    // one found first.
    if (m_use_clkusr) {
        m_clkusr_atom = hssi_find_clkusr_pin_atom(device_info(), fpp_device(), m_debug);
        HSSI_ASSERT(m_clkusr_atom);
        clock_source = m_clkusr_atom;
    } else if (m_mykon1_device) {
        if (m_sdm_osc_atom == nullptr) hssi_find_sdm_oscillator_atom(PFLOW_ENV::get()->netlist(), &m_sdm_osc_atom);
        HSSI_ASSERT(m_sdm_osc_atom);
        clock_source = m_sdm_osc_atom;
    } else {
        return 0;
    }
    const int first_gid = hssi_first_valid_cdr_pll_gid(device_info(), m_debug);
    if (first_gid == -1) {
        if (m_debug)
            std::printf("Unused RX Clock Workaroud cannot be performed since no valid CDR PLL locations exist\n");
        return 0;
    }
    CDB_ATOM_NETLIST* design = PFLOW_ENV::get()->netlist();
    std::unique_ptr<CDB_ATOM_NETLIST> solved = temporary_netlist(design);
    const PFLOW_REGION_CONSTRAINT region = PFLOW_REGION_CONSTRAINT::region();
    std::vector<CDB_ATOM_NODE*> plls;
    for (const CHANNEL_SUB_LOCATIONS& entry : list) {
        // The number comes from the process state rather than the position in the list, because
        // one work-around can call this method twice with the same kind, for both_empty and then
        // cdr_only_empty.
        const int index = HSSI_FAMILY_FEATURES_PROCESS_STATE::next_inserted_atom_number(numbering);
        CDB_ATOM_NODE* mux = nullptr;
        CDB_ATOM_NODE* pll = nullptr;
        // The payload of the entry's location names the channel to preserve, unlike first_gid
        // below, which serves only the solve. Only the PLL is moved to the temporary netlist; the
        // multiplexer is not touched again here.
        hssi_insert_workaround_cdr_pll_and_refclk_mux(clock_source, index, true, true, region,
                                                      static_cast<DEV_GLOBAL_ID>(entry.first->payload()), false, rxtx,
                                                      &mux, &pll);
        plls.push_back(pll);
        solved->move_node(pll, true);
        // Every PLL gets the same location: with three entries, all three sit at first_gid during
        // the solve. This is therefore no placement, and it must be undone before the design is
        // placed.
        pll->set_location(DEV_ELEMENT_CDR_PLL, first_gid);
    }
    BRANEL::solve_logical_netlist(solved.get(), nullptr, BRANEL::get_standard_instructor(SOLVE_STAGE), true);
    hssi_dump_workaround_cdr_plls_after_solver(plls, false);
    // Parameters are written after the solve, so the values set here are the ones the atoms carry
    // back into the design.
    for (CDB_ATOM_NODE* pll : plls) {
        if (rxtx) {
            hssi_set_bti_cdr_pll_params(pll, false);
        } else {
            AMM_ATOM_MOD_UTILITY* atom_mod = hssi_flow_atom_mod();
            atom_mod->set_enum_parameter(pll, HSSI_PARAM_CDR_PLL_MODE, 0);
            atom_mod->set_enum_parameter(pll, HSSI_PARAM_CDR_PLL_REFCLK, 0);
        }
        design->move_node(pll, true);
        // Clears the shared location used for the solve; left in place, it would tie all the
        // inserted PLLs to one spot.
        pll->set_location(DEV_ELEMENT_CDR_PLL, -1);
    }
    return static_cast<int>(list.size());
}

// Follows the same insert, pin, solve and return sequence as the CDR PLL method, but aims at the
// second location of each entry, needs no clock source and sets no parameters afterwards. It
// returns the number of entries, or 0 if the family has no supported TX buffer or the device no
// enabled one.
int ZIDE_DB_FPP_BTI_MITIGATION::insert_unused_tx_clock_atoms(bool constrain, HSSI_INSERTED_ATOM_KIND numbering,
                                                             const CHANNEL_LIST& list) {
    const DEV_ELEMENT_ENUM tx_buf_type = tx_buf_element();
    if (tx_buf_type == DEV_ELEMENT_NONE) {
        if (m_debug) std::printf("Family not supported.\n");
        return 0;
    }
    const int first_gid = hssi_first_enabled_gid_of_element(device_info(), tx_buf_type, m_debug);
    if (first_gid == -1) {
        if (m_debug)
            std::printf("Unused TX Clock Workaroud cannot be performed since no valid TX BUF locations exist\n");
        return 0;
    }
    CDB_ATOM_NETLIST* design = PFLOW_ENV::get()->netlist();
    std::unique_ptr<CDB_ATOM_NETLIST> solved = temporary_netlist(design);
    const PFLOW_REGION_CONSTRAINT region = PFLOW_REGION_CONSTRAINT::region();
    std::vector<CDB_ATOM_NODE*> tx_bufs;
    for (const CHANNEL_SUB_LOCATIONS& entry : list) {
        const int index = HSSI_FAMILY_FEATURES_PROCESS_STATE::next_inserted_atom_number(numbering);
        CDB_ATOM_NODE* tx_buf = nullptr;
        hssi_insert_workaround_tx_bufs(index, false, true, constrain, region,
                                       static_cast<DEV_GLOBAL_ID>(entry.second->payload()), nullptr, &tx_buf);
        tx_bufs.push_back(tx_buf);
        solved->move_node(tx_buf, true);
        tx_buf->set_location(tx_buf_type, first_gid);
    }
    BRANEL::solve_logical_netlist(solved.get(), nullptr, BRANEL::get_standard_instructor(SOLVE_STAGE), true);
    hssi_dump_workaround_atoms(tx_bufs, false, true);
    for (CDB_ATOM_NODE* tx_buf : tx_bufs) {
        design->move_node(tx_buf, true);
        tx_buf->set_location(tx_buf_type, -1);
    }
    return static_cast<int>(list.size());
}

// Fills empty CDR PLLs only; channels in tx_only_empty are ignored and empty TX buffers stay
// empty. With three channels in both_empty and two in cdr_only_empty, five PLLs are inserted. If
// the inserter finds no clock source, both calls give 0 and the "applied" message is not posted,
// yet the result is still true.
bool ZIDE_DB_FPP_BTI_MITIGATION::apply_unused_rx_clock_workaround(const UNUSED_CHANNELS& lists) {
    const char* scope = m_global_rx ? "Global" : "Channel-specific";
    const int rx_count = static_cast<int>(lists.rx_count());
    if (rx_count != 0) post(msg_IHSSI_HSSI_NUM_UNUSED_RX_CLOCKS(scope, rx_count));
    int inserted = 0;
    if (!lists.both_empty.empty())
        inserted +=
            insert_unused_rx_clock_atoms(false, HSSI_INSERTED_ATOM_KIND::UNUSED_RX_ONLY_CDR_PLL, lists.both_empty);
    if (!lists.cdr_only_empty.empty())
        inserted +=
            insert_unused_rx_clock_atoms(false, HSSI_INSERTED_ATOM_KIND::UNUSED_RX_ONLY_CDR_PLL, lists.cdr_only_empty);
    if (inserted != 0) post(msg_IHSSI_HSSI_UNUSED_RX_CLOCK_WORKAROUND_APPLIED(inserted));
    return true;
}

// Fills both kinds of gap. With three channels in both_empty, two in tx_only_empty and one in
// cdr_only_empty, it inserts 3 + 1 = 4 PLLs and 3 + 2 = 5 TX buffers. The scope reads "Global"
// only if both the RX and the TX flag are set.
bool ZIDE_DB_FPP_BTI_MITIGATION::apply_unused_rxtx_clock_workaround(const UNUSED_CHANNELS& lists) {
    const char* scope = m_global_rx && m_global_tx ? "Global" : "Channel-specific";
    const int rx_count = static_cast<int>(lists.rx_count());
    const int tx_count = static_cast<int>(lists.tx_count());
    if (rx_count != 0) post(msg_IHSSI_HSSI_NUM_UNUSED_RX_CLOCKS(scope, rx_count));
    if (tx_count != 0) post(msg_IHSSI_HSSI_NUM_UNUSED_TX_CLOCKS(scope, tx_count));
    int plls = 0;
    int tx_bufs = 0;
    if (!lists.both_empty.empty()) {
        plls += insert_unused_rx_clock_atoms(true, HSSI_INSERTED_ATOM_KIND::UNUSED_RXTX_CDR_PLL, lists.both_empty);
        tx_bufs += insert_unused_tx_clock_atoms(true, HSSI_INSERTED_ATOM_KIND::UNUSED_RXTX_TX_BUF, lists.both_empty);
    }
    if (!lists.tx_only_empty.empty()) {
        // These channels already have a PLL from the design, so none is inserted; the existing
        // atom gets the same parameter call as an inserted RX/TX PLL. The first location must hold
        // exactly one cell with an atom behind it, which follows from how the list was filled.
        for (const CHANNEL_SUB_LOCATIONS& entry : lists.tx_only_empty) {
            const std::vector<FPP_CELL*>& cdrpll_cells = entry.first->get_cells();
            HSSI_ASSERT(cdrpll_cells.size() == 1);
            CDB_ATOM_NODE* cdrpll_atom = atom_of_cell(cdrpll_cells.front());
            HSSI_ASSERT(cdrpll_atom);
            hssi_set_bti_cdr_pll_params(cdrpll_atom, false);
        }
        tx_bufs += insert_unused_tx_clock_atoms(true, HSSI_INSERTED_ATOM_KIND::UNUSED_RXTX_TX_BUF, lists.tx_only_empty);
    }
    // The TX buffer here belongs to the design, so rxtx is false and the PLL takes the RX-only
    // parameter branch, while its number still comes from the RX/TX kind.
    if (!lists.cdr_only_empty.empty())
        plls += insert_unused_rx_clock_atoms(false, HSSI_INSERTED_ATOM_KIND::UNUSED_RXTX_CDR_PLL, lists.cdr_only_empty);
    if (plls != 0) post(msg_IHSSI_HSSI_UNUSED_RX_CLOCK_WORKAROUND_APPLIED(plls));
    if (tx_bufs != 0) post(msg_IHSSI_HSSI_UNUSED_TX_CLOCK_WORKAROUND_APPLIED(tx_bufs));
    // Names are recorded only by channel-specific classification, so a purely global run ends here
    // without the pin message.
    if (m_preserved_pin_names.empty()) return true;
    if (m_debug) {
        const int most = std::max(plls, tx_bufs);
        if (static_cast<size_t>(most) == m_preserved_pin_names.size()) {
            std::printf("Max insertions are same as number of pins specified for preserving unused transceiver "
                        "channels\n");
        } else {
            std::printf("Max insertions different than number of pins specified for preserving unused transceiver "
                        "channels (should not happen)\n");
            std::printf("Max insertions = %d, Specified pins = %lu\n", most, m_preserved_pin_names.size());
        }
    }
    // Each name is followed by a space and the text starts with one, so pins A and B give " A B ".
    std::string pins = " ";
    for (const std::string& name : m_preserved_pin_names) pins += name + " ";
    post(msg_IHSSI_HSSI_PRESERVED_UNUSED_XCVR_PINS(pins));
    return true;
}
