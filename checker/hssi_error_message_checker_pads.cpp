// The look-ups the channel records make: a channel's positive pad among its cells or locations, and the
// PMA-aux block that serves it.
#include "checker/hssi_channel_model_if.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

namespace {

// Searches below a cell or location for positive pads, told apart by an output buffer nearby, and
// traces a channel's fan-in back to its PMA-aux block and the clock source behind it. The checker
// does the searching, and the channel model's methods hand their questions on to it. Two of the
// model's pad look-ups go to the process's current checker instead of the model's own, and they
// differ in what happens when there is none.
const std::string OUTPUT_BUFFER = "OUTPUT_BUFFER";

bool has_output_buffer_descendant(const FPP_CELL* cell) {
    // A pad without a parent arrives here as null and counts as having no output buffer.
    if (cell == nullptr) return false;
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_SYMBOL::NULL_VALUE))
        if (hssi_string_contains_or_ends_with(descendant->type().cname(), OUTPUT_BUFFER, true)) return true;
    return false;
}

}  // namespace

// A pad is positive when it lacks the NEGATIVE_PAD requirement. The result is null when no pad is
// positive, or when several are and none matches the wanted buffer side.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_pad_cell(const FPP_CELL* cell, bool want_output_buffer) const {
    if (cell == nullptr) return nullptr;
    std::vector<FPP_CELL*> positive;
    for (FPP_CELL* pad : cell->get_descendants(m_types.IO_PAD))
        if (pad->requirement(m_types.NEGATIVE_PAD) == nullptr) positive.push_back(pad);
    // A lone positive pad is returned whatever want_output_buffer says, so a caller asking for the
    // output side can get a pad without an output buffer.
    if (positive.size() == 1) return positive.front();
    FPP_CELL* found = nullptr;
    // The loop runs to the end, so of several matching pads the last one wins.
    for (FPP_CELL* pad : positive)
        if (has_output_buffer_descendant(pad->parent()) == want_output_buffer) found = pad;
    return found;
}

void HSSI_ERROR_MESSAGE_CHECKER::collect_pad_locations(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out,
                                                       bool want_output_buffer) const {
    if (location == nullptr) return;
    for (const FPP_LOCATION* cluster : location->get_descendants(m_types.IO_CLUSTER)) {
        // The buffer test is made per IO cluster and holds even for a single pad, unlike in
        // find_pad_cell.
        if ((hssi_find_leaf_location_of_type(cluster, OUTPUT_BUFFER) != nullptr) != want_output_buffer) continue;
        for (FPP_LOCATION* pad : cluster->get_descendants(m_types.IO_PAD))
            if (!pad->has_resource(m_types.NEGATIVE_PAD)) out.push_back(pad);
    }
}

// The block comes back through pma_aux_cell and its clock source as the return value. A null
// return can still leave pma_aux_cell set, when no clock mux feeds the block, so callers must look
// at both.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_pma_aux_cell(const FPP_CELL* cell, FPP_CELL*& pma_aux_cell) const {
    pma_aux_cell = nullptr;
    if (cell == nullptr) return nullptr;
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
        std::vector<FPP_CELL*> drivers;
        hssi_collect_fanin_cells_of_type(drivers, descendant, "HSSI_PMA_AUX", "");
        if (drivers.empty()) continue;
        pma_aux_cell = drivers.front();
        break;
    }
    if (pma_aux_cell == nullptr) return nullptr;
    std::vector<FPP_CELL*> muxes;
    hssi_collect_fanin_cells_of_type(muxes, pma_aux_cell, m_types.CLKMUX_GROUP.cname(), "");
    if (muxes.empty()) return nullptr;
    std::vector<FPP_CELL*> sources;
    hssi_collect_fanin_cells_of_type(sources, muxes.front(), "", "");
    // When no source is found behind the mux, the mux itself stands for it.
    return sources.empty() ? muxes.front() : sources.front();
}

FPP_CELL* HSSI_CHECKER_CHANNEL_MODEL::naming_pad_cell(const FPP_CELL* cell) const {
    const HSSI_ERROR_MESSAGE_CHECKER* current = HSSI_CHECKER_PROCESS_STATE::hssi_current_error_message_checker();
    // Falls back to the model's own checker, so a name can be looked up even while no checker is
    // current.
    const HSSI_ERROR_MESSAGE_CHECKER* searching = current != nullptr ? current : &m_checker;
    return searching->find_pad_cell(cell, true);
}

FPP_CELL* HSSI_CHECKER_CHANNEL_MODEL::constrained_pad_cell(const FPP_CELL* cell) const {
    const HSSI_ERROR_MESSAGE_CHECKER* current = HSSI_CHECKER_PROCESS_STATE::hssi_current_error_message_checker();
    // There is no fallback here: without a current checker the answer is null, even if the model's
    // own checker would find a pad.
    return current != nullptr ? current->find_pad_cell(cell, true) : nullptr;
}

FPP_CELL* HSSI_CHECKER_CHANNEL_MODEL::find_pma_aux_cell(const FPP_CELL* cell, FPP_CELL*& pma_aux_cell) const {
    return m_checker.find_pma_aux_cell(cell, pma_aux_cell);
}

void HSSI_CHECKER_CHANNEL_MODEL::collect_pad_locations(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out,
                                                       bool want_output_buffer) const {
    m_checker.collect_pad_locations(location, out, want_output_buffer);
}

FPP_SYMBOL HSSI_CHECKER_CHANNEL_MODEL::gt_pin_type() const { return m_checker.types().GT_PIN; }

FPP_SYMBOL HSSI_CHECKER_CHANNEL_MODEL::ksmm_interface_group_type() const {
    return m_checker.types().HSSI_KSMM_INTERFACE_GROUP;
}

bool HSSI_CHECKER_CHANNEL_MODEL::debug_trace() const { return m_checker.flags().debug_trace; }

uint64_t HSSI_CHECKER_CHANNEL_MODEL::next_channel_serial() const {
    // The number is drawn from the process state and not from m_checker, so channel models of
    // different checkers share one source.
    return HSSI_CHECKER_PROCESS_STATE::next_channel_serial();
}
