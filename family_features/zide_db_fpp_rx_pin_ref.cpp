/*
 * Walks the duplex channels of a finished placement and sees to it that a lone RX buffer reaches a
 * CDR PLL through its loop-back output. post_process_legal_placement decides channel by channel,
 * and insert_reference_atoms adds what is missing, calling prepare_reference_atom_netlists while
 * the pass has no netlists yet. One WORK object carries the netlists, clock source, locations and
 * inserted atoms through the pass. After the last channel the inserted atoms are solved together
 * and moved back to the design; if a channel fails, abandon moves them back unsolved and the pass
 * returns false.
 */
#include "family_features/zide_db_fpp_rx_pin_ref.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "family_features/hssi_family_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_inserted_atom_instructor.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_dummy_bti_refclk_mux.h"
#include "netlist_ops/hssi_rarp_atoms.h"
#include "netlist_ops/hssi_workaround_atoms.h"
#include "netlist_ops/hssi_workaround_dumps.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/branel/branel_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <string>

namespace {

// Both solves at the end of the pass run at this stage, the CDR PLLs and the TX buffers alike.
constexpr int SOLVE_STAGE = 2;

// The mark may stand anywhere in the tile name, in lower case. Without a device, its basic info or
// the device data the answer is false.
bool part_has_mk2_tile() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const HINF_DEVICE_DATA* data = hssi_get_device_data();
    if (device == nullptr || device->get_basic_info() == nullptr || data == nullptr) return false;
    return data->get_part_tile_name(device->get_basic_info()->get_part_enum()).find("mk2") != std::string::npos;
}

// Gives -1 when there is no current device or it has no basic info.
int current_family() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr && device->get_basic_info() != nullptr
               ? static_cast<int>(device->get_basic_info()->get_family_enum())
               : -1;
}

FPP_SYMBOL symbol_of(DEV_ELEMENT_ENUM element) { return PCC_TRANSLATOR::get().element_to_symbol(element); }

}  // namespace

// Defined here because the header only forward-declares CDB_ATOM_NETLIST, and the unique_ptr
// members need the complete type to destroy it.
ZIDE_DB_FPP_RX_PIN_REF::WORK::WORK() = default;
ZIDE_DB_FPP_RX_PIN_REF::WORK::~WORK() = default;

ZIDE_DB_FPP_RX_PIN_REF::ZIDE_DB_FPP_RX_PIN_REF() {
    // Switching the configuration option on turns the work-around off. The result is fixed at
    // construction, unlike m_mk2_tile, which is read again at each preparation.
    m_rarp_enabled = !cfg_is_on("hssi_enable_rarp_cdrpll_in_powerdown_mode", false) &&
                     (hssi_is_listed_zb_base_device() || CUT_ATOM_UTIL::is_device_using_mykon1());
    // Looking up, pinning and unpinning TX buffers all use this one type, so they must not choose
    // it separately.
    m_tx_buf_element_type = hssi_is_zc_or_ze_base_family() ? DEV_ELEMENT_MK_TX_BUFFER : DEV_ELEMENT_TX_BUFFER;
}

ZIDE_DB_FPP_RX_PIN_REF::~ZIDE_DB_FPP_RX_PIN_REF() = default;

// Fills WORK before the first insertion. When neither the work-around nor an mk2 tile applies, it
// returns with both netlists null and no clock source, and insert_reference_atoms then neither
// moves, pins nor records its atoms.
void ZIDE_DB_FPP_RX_PIN_REF::prepare_reference_atom_netlists(CDB_ATOM_NODE* rx_buf, WORK& work) {
    m_mk2_tile = part_has_mk2_tile();
    if (!m_rarp_enabled && !m_mk2_tile) return;
    HDB_NAMESPACE* name_space = rx_buf->get_parent_netlist()->get_name_space();
    work.cdr_pll_netlist = std::make_unique<CDB_ATOM_NETLIST>();
    work.tx_buf_netlist = std::make_unique<CDB_ATOM_NETLIST>();
    // The temporary netlists use the name space of the RX buffer's netlist, so atoms can go out
    // and come back within the same one.
    work.cdr_pll_netlist->set_name_space(name_space);
    work.tx_buf_netlist->set_name_space(name_space);

    const int family = current_family();
    // The listed parts of both ZB families take their clock from CLKUSR: without a clock source a listed
    // part's reference-clock multiplexer would have nothing to take its clock from.
    if (family == HSSI_FAMILY_ZB_TWO_STRIPS || family == HSSI_FAMILY_ZB_15) {
        CDB_ATOM_NODE* clkusr_or_sdm_osc_atom = hssi_find_clkusr_pin_atom(device_info(), fpp_device(), false);
        HSSI_ASSERT(clkusr_or_sdm_osc_atom);
        work.clock_source = clkusr_or_sdm_osc_atom;
    } else if (hssi_is_zc_or_ze_base_family()) {
        // The multiplexer is inserted once per pass, because the netlists created above keep
        // insert_reference_atoms from calling this method again.
        hssi_find_sdm_oscillator_atom(PFLOW_ENV::get()->netlist(), &work.clock_source);
        hssi_insert_dummy_bti_refclk_mux();
    }

    const auto cdr_pll_loc_id = static_cast<DEV_GLOBAL_ID>(
        m_mk2_tile ? hssi_first_enabled_gid_of_element(device_info(), DEV_ELEMENT_MK2_CDR_PLL, false)
                   : hssi_first_valid_cdr_pll_gid(device_info(), false));
    // Inserted PLLs are pinned to this location for the solve, so a device without one cannot go
    // on.
    HSSI_ASSERT(cdr_pll_loc_id != DEV_ILLEGAL_GLOBAL_ID);
    work.cdr_pll_loc_id = static_cast<int>(cdr_pll_loc_id);
    // The pass asks for TX buffers only when the work-around is enabled; with an mk2 tile alone
    // tx_buf_loc_id stays -1.
    if (m_rarp_enabled) {
        const auto tx_buf_loc_id =
            static_cast<DEV_GLOBAL_ID>(hssi_first_enabled_gid_of_element(device_info(), m_tx_buf_element_type, false));
        HSSI_ASSERT(tx_buf_loc_id != DEV_ILLEGAL_GLOBAL_ID);
        work.tx_buf_loc_id = static_cast<int>(tx_buf_loc_id);
    }
}

void ZIDE_DB_FPP_RX_PIN_REF::insert_reference_atoms(CDB_ATOM_NODE* rx_buf, bool tx_buf_needed, WORK& work) {
    // Preparing on demand spares a placement without missing PLLs the extra netlists and the
    // location search.
    if (work.cdr_pll_netlist == nullptr && work.tx_buf_netlist == nullptr)
        prepare_reference_atom_netlists(rx_buf, work);
    CDB_ATOM_NETLIST* design = rx_buf->get_parent_netlist();
    // The PLL comes first because the TX buffer insertion below takes it as an argument.
    CDB_ATOM_NODE* cdr_pll = hssi_insert_rarp_cdr_pll(
        rx_buf, work.clock_source,
        HSSI_FAMILY_FEATURES_PROCESS_STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_CDR_PLL),
        m_rarp_enabled, tx_buf_needed);
    // Stays null when no TX buffer is needed, which skips the pinning step at the end.
    CDB_ATOM_NODE* tx_buf = nullptr;
    if (tx_buf_needed) {
        hssi_insert_workaround_tx_bufs(
            HSSI_FAMILY_FEATURES_PROCESS_STATE::next_inserted_atom_number(HSSI_INSERTED_ATOM_KIND::RARP_TX_BUF), true,
            false, false, PFLOW_REGION_CONSTRAINT::region(), DEV_ILLEGAL_GLOBAL_ID, cdr_pll, &tx_buf);
    }
    if (work.cdr_pll_netlist != nullptr && cdr_pll != nullptr) {
        // Recorded so that either abandon or the end of the pass can find the atom and return it
        // to the design.
        work.cdr_plls.push_back(cdr_pll);
        if (cdr_pll->get_parent_netlist() == design) work.cdr_pll_netlist->move_node(cdr_pll, true);
        // All inserted PLLs share one location: with three lone RX buffers, all three carry
        // cdr_pll_loc_id. The pin serves the separate solve only and is reset to -1 afterwards.
        cdr_pll->set_location(DEV_ELEMENT_CDR_PLL, work.cdr_pll_loc_id);
    }
    if (work.tx_buf_netlist != nullptr && tx_buf != nullptr) {
        work.tx_bufs.push_back(tx_buf);
        work.tx_buf_netlist->move_node(tx_buf, true);
        tx_buf->set_location(m_tx_buf_element_type, work.tx_buf_loc_id);
    }
}

// Atoms leave the temporary netlists before these are destroyed, and their shared pins are cleared
// as after a normal pass. They remain in the design. If nothing was inserted, the loops have
// nothing to do.
void ZIDE_DB_FPP_RX_PIN_REF::abandon(WORK& work) const {
    CDB_ATOM_NETLIST* design = PFLOW_ENV::get()->netlist();
    for (CDB_ATOM_NODE* pll : work.cdr_plls) {
        design->move_node(pll, true);
        pll->set_location(DEV_ELEMENT_CDR_PLL, -1);
    }
    for (CDB_ATOM_NODE* tx_buf : work.tx_bufs) {
        design->move_node(tx_buf, true);
        tx_buf->set_location(m_tx_buf_element_type, -1);
    }
    work.cdr_plls.clear();
    work.tx_bufs.clear();
    work.cdr_pll_netlist.reset();
    work.tx_buf_netlist.reset();
}

// Returns false only when a loop-back load sits outside its channel; a missing device, design or
// device data leaves nothing to do and counts as success.
bool ZIDE_DB_FPP_RX_PIN_REF::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_RX_PIN_REF::post_process_legal_placement");
    if (fpp_device() == nullptr || fpp_design() == nullptr) return true;
    const HINF_DEVICE_DATA* data = device_data() != nullptr ? device_data() : hssi_get_device_data();
    if (data == nullptr) return true;
    const FPP_SYMBOL rx_buf_type = symbol_of(data->get_rx_buf_element());
    const auto fanout_elements = data->get_rx_buf_fanout_elements();
    // Only the first fan-out element type is looked for. With no such type, rx_second below stays
    // empty and cannot rule a channel out.
    const FPP_SYMBOL rx_second_type =
        fanout_elements.size() != 0 ? symbol_of(fanout_elements[0]) : FPP_SYMBOL::NULL_VALUE;
    const FPP_SYMBOL rx_cluster_type = cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx_cluster_type = cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    const FPP_SYMBOL mux_cluster_type = cluster_type_symbol(HSSI_CDR_PLL_CLUSTER);

    WORK work;
    for (FPP_LOCATION* channel : fpp_device()->get_locations(cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER))) {
        const std::vector<FPP_LOCATION*> rx_locs = channel->get_descendants(rx_cluster_type);
        if (rx_locs.empty()) continue;
        HSSI_ASSERT(rx_locs.size() == 1);
        FPP_LOCATION* rx_loc = rx_locs.front();
        if (rx_loc->get_cells().empty()) continue;
        FPP_CELL* rx_cell = rx_loc->get_cells().front();
        const std::vector<FPP_CELL*> rx_bufs = rx_cell->get_descendants(rx_buf_type);
        const std::vector<FPP_CELL*> rx_second = rx_second_type == FPP_SYMBOL::NULL_VALUE
                                                     ? std::vector<FPP_CELL*>{}
                                                     : rx_cell->get_descendants(rx_second_type);
        // An RX buffer placed together with its fan-out element is not a lone reference pin, and a
        // cell without links is passed over too. A linked cell holding just the buffer goes on.
        if ((!rx_bufs.empty() && !rx_second.empty()) || rx_cell->links().empty()) continue;
        // Without an RX buffer there is nothing to hang a CDR PLL on.
        if (rx_bufs.empty()) continue;

        const std::vector<FPP_LOCATION*> tx_locs = channel->get_descendants(tx_cluster_type);
        if (tx_locs.empty()) continue;
        HSSI_ASSERT(tx_locs.size() == 1);
        // A placed TX side needs no inserted buffer, so an occupied TX cluster location gives
        // false even with the work-around enabled.
        const bool tx_buf_needed = m_rarp_enabled && tx_locs.front()->get_cells().empty();

        CDB_ATOM_NODE* rx_buf = atom_of_cell(rx_bufs.front());
        if (rx_buf == nullptr) continue;
        const std::vector<FPP_LOCATION*> muxes = rx_loc->get_descendants(mux_cluster_type);
        // No CDR PLL cluster is placed in this channel, so what matters is whether the loop-back
        // output already feeds something.
        if (muxes.empty() || muxes.front()->get_cells().empty()) {
            // A loop-back load must sit directly below the CDR PLL cluster location, or directly
            // below the RX channel location if the channel has no such cluster.
            const FPP_LOCATION* expected_parent = muxes.empty() ? rx_loc : muxes.front();
            const CDB_ATOM_NODE* fed = hssi_get_atom_via_oterm(rx_buf, HSSI_OPORT_RX_BUFFER_LOOPBACK);
            if (fed == nullptr) {
                insert_reference_atoms(rx_buf, tx_buf_needed, work);
                continue;
            }
            const FPP_CELL* fed_cell = fpp_design()->cell_with_payload(fed->get_id());
            // A fed atom without a placed cell leaves nothing to compare; the channel is passed over.
            if (fed_cell == nullptr || fed_cell->location() == nullptr) continue;
            if (fed_cell->location()->parent() != expected_parent) {
                hssi_debug_trace("RX pin reference: the loop-back load %s of RX buffer %s lies outside channel %s",
                                 fed->get_string_hpath(), rx_buf->get_string_hpath(), channel->name());
                // The first mismatch ends the pass, so atoms inserted for earlier channels must be
                // handed back before WORK goes out of scope.
                abandon(work);
                return false;
            }
            continue;
        }
        const FPP_CELL* pll_cell =
            hssi_find_descendant_cell_of_type(muxes.front()->get_cells().front(), "CDR_PLL", true);
        CDB_ATOM_NODE* pll = pll_cell != nullptr ? atom_of_cell(const_cast<FPP_CELL*>(pll_cell)) : nullptr;
        // Connects only a PLL whose loop-back input is not yet driven by an RX buffer's loop-back
        // output, so an existing connection is not made a second time.
        if (pll != nullptr && hssi_get_atom_via_iterm_oterm(pll, HSSI_IPORT_CDR_PLL_LOOPBACK,
                                                            HSSI_OPORT_RX_BUFFER_LOOPBACK, false, 0) == nullptr) {
            hssi_connect_rx_buf_rdlpbkp(rx_buf, pll);
        }
    }

    // Solving waits until every channel has passed, so a failing channel never leaves solved atoms
    // behind. A netlist exists here only if some channel asked for an insertion.
    CDB_ATOM_NETLIST* design = PFLOW_ENV::get()->netlist();
    if (work.cdr_pll_netlist != nullptr) {
        BRANEL::solve_logical_netlist(work.cdr_pll_netlist.get(), nullptr,
                                      get_instructor_for_fitter_inserted_hssi_atoms(
                                          static_cast<CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE>(SOLVE_STAGE)),
                                      true);
        hssi_dump_workaround_atoms(work.cdr_plls, true, false);
        // Each PLL is back in the design and unpinned before its work-around parameters are set.
        // Keeping the pin would tie all inserted PLLs to the same location.
        for (CDB_ATOM_NODE* pll : work.cdr_plls) {
            design->move_node(pll, true);
            pll->set_location(DEV_ELEMENT_CDR_PLL, -1);
            hssi_set_rarp_cdr_pll_params(pll);
        }
        work.cdr_plls.clear();
    }
    if (work.tx_buf_netlist != nullptr) {
        // TX buffers use the standard instructor, whereas the PLLs above use the one for
        // fitter-inserted atoms. With an mk2 tile alone this netlist exists but is empty.
        BRANEL::solve_logical_netlist(work.tx_buf_netlist.get(), nullptr, BRANEL::get_standard_instructor(SOLVE_STAGE),
                                      true);
        hssi_dump_workaround_atoms(work.tx_bufs, true, true);
        for (CDB_ATOM_NODE* tx_buf : work.tx_bufs) {
            design->move_node(tx_buf, true);
            tx_buf->set_location(m_tx_buf_element_type, -1);
        }
        work.tx_bufs.clear();
    }
    return true;
}
