/*
 * Answers questions about the design by walking cell trees, following links between cells and
 * climbing from a location to its ancestors. The collecting functions append to the caller's
 * vector, so results of several calls can be gathered in one, and the fan-in and fan-out functions
 * wrap such collectors to return a fresh vector. No state is kept between calls; the name query
 * alone depends on process state, the current checker.
 */
#include "checker/hssi_cell_queries.h"

#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <string>

// Works by recursion: the cells reached for one type become the start cells for the rest of the
// path. Duplicates are not removed, so start cells nested in each other can deliver a descendant
// twice.
void hssi_collect_descendants_by_type_path(std::vector<FPP_CELL*>& out, const std::vector<FPP_CELL*>& cells,
                                           std::span<const FPP_SYMBOL> path) {
    if (path.empty() || path.front().is_null()) return;
    for (const FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        std::vector<FPP_CELL*> reached = cell->get_descendants(path.front());
        // A path of A, B, null, C appends the B cells found below the A cells and does not look at
        // C.
        if (path.size() > 1 && !path[1].is_null())
            hssi_collect_descendants_by_type_path(out, reached, path.subspan(1));
        else
            out.insert(out.end(), reached.begin(), reached.end());
    }
}

// Works in two passes: the first sorts the driven cells into PLLs and clock muxes, the second
// follows the muxes one link further.
bool hssi_collect_fanout_fplls(const FPP_CELL* cell, std::vector<FPP_CELL*>& out) {
    if (cell == nullptr) return false;
    const FPP_SYMBOL clkmux_group = FPP_SYMBOL::use("CLKMUX_GROUP");
    std::vector<const FPP_CELL*> muxes;
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_NULL)) {
        for (const FPP_LINK* link : descendant->links()) {
            FPP_CELL* driven = link->dst();
            // A cell's links include those that drive it, so only links with the cell as source
            // count.
            if (link->src() != descendant || driven == nullptr || driven == descendant) continue;
            if (driven->type() == clkmux_group)
                muxes.push_back(driven);
            else if (hssi_string_contains_or_ends_with(driven->type().cname(), "F_PLL", false) &&
                     std::find(out.begin(), out.end(), driven) == out.end())
                out.push_back(driven);
        }
    }
    FPP_SYMBOL output_buffer;
    hssi_fpp_symbol_of_element(output_buffer, DEV_ELEMENT_IO_OUTPUT_BUFFER);
    bool drives_output = false;
    for (const FPP_CELL* mux : muxes)
        for (const FPP_LINK* link : mux->links())
            if (link->src() == mux && link->dst() != nullptr && link->dst() != mux &&
                link->dst()->type() == output_buffer)
                drives_output = true;
    return drives_output;
}

FPP_LOCATION* hssi_find_ancestor_location_of_type_prefer_diff(const FPP_LOCATION* location, FPP_SYMBOL type) {
    if (location == nullptr) return nullptr;
    // A single ancestor is taken whatever its name; the name decides only among several.
    const std::vector<FPP_LOCATION*> ancestors = location->get_ancestors_with_type(type);
    if (ancestors.size() == 1) return ancestors.front();
    FPP_LOCATION* diff = nullptr;
    for (FPP_LOCATION* ancestor : ancestors)
        if (ancestor->name().find("DIFF") != std::string::npos) diff = ancestor;
    return diff;
}

const char* hssi_pad_or_cell_name(const FPP_DESIGN_ELEMENT* element) {
    if (element == nullptr) return "";
    const auto* cell = dynamic_cast<const FPP_CELL*>(element);
    const HSSI_ERROR_MESSAGE_CHECKER* current = HSSI_CHECKER_PROCESS_STATE::hssi_current_error_message_checker();
    if (cell != nullptr && current != nullptr)
        if (const FPP_CELL* pad = current->find_pad_cell(cell, true)) return pad->cname();
    return element->cname();
}

std::vector<FPP_CELL*> hssi_fanin_cells_of_type(const FPP_CELL* cell, const std::string& type_text) {
    std::vector<FPP_CELL*> out;
    hssi_collect_fanin_cells_of_type(out, cell, type_text, "");
    return out;
}

std::vector<FPP_CELL*> hssi_fanout_cells_of_type(const FPP_CELL* cell, const std::string& type_text) {
    std::vector<FPP_CELL*> out;
    hssi_collect_fanout_cells_of_type(out, cell, type_text, "");
    return out;
}
