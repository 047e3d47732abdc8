/*
 * Look-ups from cells to atoms, locations to cells and strip positions to channel records. Each
 * answers null for null input, so calls can be nested.
 */
#include "checker/hssi_placed_queries.h"

#include "checker/hssi_channel_set.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

CDB_ATOM_NODE* hssi_atom_of_cell(const FPP_CELL* cell) {
    return cell != nullptr && cell->module() != nullptr ? cell->module()->get_atom_from_fpp_cell(cell) : nullptr;
}

FPP_CELL* hssi_first_cell_at(const FPP_LOCATION* location) {
    return location != nullptr && !location->get_cells().empty() ? location->get_cells().front() : nullptr;
}

FPP_CELL* hssi_first_cell_at_leaf(const FPP_LOCATION* location, const char* leaf_type) {
    if (hssi_first_cell_at(location) == nullptr) return nullptr;
    return hssi_first_cell_at(hssi_find_leaf_location_of_type(location, leaf_type));
}

HSSI_XCVR_CHANNEL* hssi_strip_channel_at(const HSSI_CHANNEL_SET* strip, int64_t position) {
    if (strip == nullptr || position < 0) return nullptr;
    // With sub-sets the position goes through get_channel(), which takes 32 bits, so a larger one
    // gives null rather than being narrowed. Otherwise it indexes the strip's own list.
    if (!strip->sub_sets().empty())
        return position <= INT32_MAX ? strip->get_channel(static_cast<int32_t>(position)) : nullptr;
    return position < static_cast<int64_t>(strip->channels().size()) ? strip->channels()[position] : nullptr;
}
