// Where the user's location constraints put a design cell: the resolver every location rule and the
// macrocell build share, with the reports of constraints that contradict each other.
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

namespace {

// Resolves a design cell to a device location by looking through the cell and its descendants for
// placements and region constraints, then climbing from each location found to an ancestor of the
// cell's type. Sub-cells that lead to different ancestors are reported, and so are pins with
// different region boxes. A sub-cell whose location has no such ancestor goes to
// check_pin_location_complement, which may name a pin to use. While the run count is zero, a hit
// also sets the process-wide mark that a constraint was found.
const PFLOW_REGION_CONSTRAINT* region_constraint_of(const FPP_CELL* cell) {
    const CDB_ATOM_NODE* atom = cell->module() != nullptr ? cell->module()->get_atom_from_fpp_cell(cell) : nullptr;
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    // A cell without a module or atom and an environment without a constraint table both give
    // null, so callers need only one test.
    return atom != nullptr && constraints != nullptr ? constraints->get_region_constraint(atom) : nullptr;
}

void note_constraint_found() {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0)
        HSSI_CHECKER_PROCESS_STATE::mark_location_constraint_found();
}

}  // namespace

// Returns the ancestor of the cell's own type that its sub-cells lead to, or null when none was
// found; on a conflict the first one stands. out_location and out_cell follow the last located
// sub-cell and are not cleared, so callers must initialise them. The coordinates start at -1, but
// a null cell returns before anything is written.
FPP_LOCATION* HSSI_ERROR_MESSAGE_CHECKER::locate_constrained_cell(const FPP_CELL* cell, FPP_LOCATION** out_location,
                                                                  FPP_CELL** out_cell, int32_t* out_x, int32_t* out_y) {
    if (cell == nullptr) return nullptr;
    if (out_x != nullptr) *out_x = -1;
    if (out_y != nullptr) *out_y = -1;
    const FPP_DEVICE* device = m_holder != nullptr ? m_holder->device() : nullptr;
    // Placements count once the holder is published; while the model is built only constraints do.
    const bool placements_count = HSSI_ERROR_MESSAGE_SINGLETON::get() != nullptr;
    FPP_LOCATION* result = nullptr;
    const FPP_CELL* first_pin = nullptr;
    FPP_BBOX first_pin_box;

    // The cell itself first: a PLL or master CGB is a leaf, and its own constraint is the one that counts.
    std::vector<FPP_CELL*> subs{const_cast<FPP_CELL*>(cell)};
    for (FPP_CELL* sub : cell->get_descendants(FPP_SYMBOL::NULL_VALUE)) subs.push_back(sub);
    for (FPP_CELL* sub : subs) {
        const PFLOW_REGION_CONSTRAINT* region = region_constraint_of(sub);
        // A real placement wins over a constraint: the constrained location is looked up only if
        // there is no placement or placements do not count yet.
        FPP_LOCATION* location = placements_count ? sub->location() : nullptr;
        if (location == nullptr && region != nullptr && region->is_location() && device != nullptr)
            location = device->get_location_by_payload(static_cast<FPP_PAYLOAD>(region->location_gid()));

        if (location != nullptr) {
            if (out_location != nullptr) *out_location = location;
            if (out_cell != nullptr) *out_cell = sub;
            const std::vector<FPP_LOCATION*> ancestors = location->get_ancestors_with_type(cell->type());
            // Only a single ancestor gives a clear answer. With several, none is chosen and
            // nothing is reported, though the out parameters still receive the sub-cell's
            // location.
            if (ancestors.size() == 1) {
                if (result == nullptr)
                    result = ancestors.front();
                else if (result != ancestors.front())
                    m_report.post_error(
                        msg_EHSSI_HSSI_CONSTRAINT_CHECK_CONSISTENT_MSG(sub->name(), location->name(), result->name()));
            } else if (ancestors.empty() && HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0) {
                check_pin_location_complement(cell, sub, location);
            }
            if (out_x != nullptr) *out_x = location->x();
            note_constraint_found();
        }

        // A pin can be bound to a region instead of a single location; the region's box then
        // supplies the coordinates.
        if (sub->type() == m_types.IO_PAD && region != nullptr && !region->is_location()) {
            const FPP_BBOX& box = region->box();
            if (first_pin == nullptr) {
                first_pin = sub;
                first_pin_box = box;
                if (out_x != nullptr && box.x0() == box.x1()) *out_x = box.x0();
                // The x coordinate is known only if the box is one column wide, while y is the
                // middle in integer division: a box from y 4 to y 7 gives 11 / 2 = 5.
                if (out_y != nullptr) *out_y = (box.y0() + box.y1()) / 2;
                note_constraint_found();
            } else if (!(box == first_pin_box)) {
                m_report.post_error(msg_EHSSI_HSSI_CONSTRAINT_CHECK_IO_BANK_CONSISTENT_MSG(
                    first_pin->name(), first_pin_box.describe(), sub->name(), box.describe()));
            }
        }
    }
    return result;
}

// A channel's sub-cell constrained outside any channel cluster of the channel's type: when the partner
// side of the cluster there offers exactly one pin, that pin is the one to assign.
void HSSI_ERROR_MESSAGE_CHECKER::check_pin_location_complement(const FPP_CELL* cell, const FPP_CELL* sub,
                                                               FPP_LOCATION* location) {
    // A cell of any type other than the TX cluster is matched with the TX cluster.
    const FPP_SYMBOL partner_type = cell->type() == m_types.HSSI_TX_CHANNEL_CLUSTER ? m_types.HSSI_RX_CHANNEL_CLUSTER
                                                                                    : m_types.HSSI_TX_CHANNEL_CLUSTER;
    FPP_LOCATION* cluster = location->ancestor(partner_type);
    if (cluster == nullptr && m_holder != nullptr && m_holder->device() != nullptr) {
        const std::vector<FPP_LOCATION*>& of_type = m_holder->device()->get_locations(partner_type);
        if (!of_type.empty()) cluster = of_type.front();
    }
    if (cluster == nullptr) return;
    FPP_LOCATION* partner = get_partner_channel_location(cluster);
    auto record = m_cell_channels.find(const_cast<FPP_CELL*>(cell));
    // Only cells with a channel record in m_cell_channels are checked; without one the method ends
    // quietly.
    if (partner == nullptr || record == m_cell_channels.end() || record->second == nullptr) return;
    std::vector<FPP_LOCATION*> pads;
    collect_pad_locations(partner, pads, true);
    // With no pad, or with two or more, no single pin can be named, so nothing is posted.
    if (pads.size() == 1)
        m_report.post_error(msg_EHSSI_HSSI_PIN_LOC_NOT_COMP(sub->name(), location->name(), pads.front()->name()));
}
