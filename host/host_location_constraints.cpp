/*
 * Turns the user's location assignments into region constraints and then puts cells on the
 * constrained blocks. The first two functions write into the PFLOW_LOCATION_CONSTRAINTS object
 * they are given, one from pin names and one from block assignments. host_hold_constrained_cells
 * reads that object back, so it has to run after them and once the module has its design and
 * device.
 */
#include "host/host_location_constraints.h"

#include "host/host_block_assignments.h"
#include "host/host_pin_assignments.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_place.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_location_constraints_testing.h"

#include <map>
#include <string>

int host_constrain_pinned_atoms(const CDB_ATOM_NETLIST& netlist, const DEV_PAD_INFO* pads,
                                const HOST_PIN_ASSIGNMENTS& pins, PFLOW_LOCATION_CONSTRAINTS& constraints) {
    constexpr int PAD_STRING_PIN_NAME = 0;
    std::map<std::string, DEV_GLOBAL_ID> blocks_by_pin;
    // Without pad information the map stays empty, so no atom is constrained and the result is 0.
    for (int id = 0; pads != nullptr && id < pads->get_number_of_pads(); ++id) {
        const DEV_PAD* pad = pads->get_pad(id);
        // A pad without a block is left out, so an atom assigned to that pin finds no entry below.
        // emplace keeps the first pad when a name repeats.
        if (pad->get_global_id() != DEV_ILLEGAL_GLOBAL_ID)
            blocks_by_pin.emplace(pad->get_string_data(PAD_STRING_PIN_NAME), pad->get_global_id());
    }
    int constrained = 0;
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        const HDB_OPTION* location = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, ACF_LOCATION_VARIABLE);
        if (location == nullptr) continue;
        // An atom for which of_pad returns null is not skipped; only a known pad marked off_pin
        // is.
        if (const HOST_PIN_ASSIGNMENT* pin = pins.of_pad(atom); pin != nullptr && pin->off_pin) continue;
        auto block = blocks_by_pin.find(location->get_string_value());
        if (block == blocks_by_pin.end()) continue;
        pflow_location_constraints_set_region_constraint(constraints, atom,
                                                         PFLOW_REGION_CONSTRAINT::location(block->second));
        ++constrained;
    }
    return constrained;
}

int host_constrain_assigned_blocks(const HOST_BLOCK_ASSIGNMENTS& blocks, PFLOW_LOCATION_CONSTRAINTS& constraints) {
    for (const HOST_BLOCK_ASSIGNMENT& assignment : blocks.assignments()) {
        pflow_location_constraints_set_region_constraint(constraints, assignment.atom,
                                                         PFLOW_REGION_CONSTRAINT::location(assignment.block));
    }
    // Counts assignments, not distinct atoms.
    return static_cast<int>(blocks.assignments().size());
}

std::set<const FPP_CELL*> host_hold_constrained_cells(PCC_MODULE& module, const PFLOW_LOCATION_CONSTRAINTS& constraints,
                                                      const std::set<DEV_GLOBAL_ID>& held) {
    std::set<const FPP_CELL*> fixed;
    FPP_DESIGN* design = module.get_fpp_design();
    FPP_DEVICE* device = module.get_fpp_device();
    // Before the module has built both, there is nothing to hold and the set comes back empty.
    if (design == nullptr || device == nullptr) return fixed;
    for (FPP_CELL* cell : design->cells()) {
        // The design can hold cells of other modules, and the atom lookup below is asked of this
        // module.
        if (cell->module() != &module) continue;
        const PFLOW_REGION_CONSTRAINT* constraint =
            constraints.get_region_constraint(module.get_atom_from_fpp_cell(cell));
        if (constraint == nullptr || !constraint->is_location()) continue;
        // The block's global id serves as the payload that finds the location; when the device has
        // none for it, the cell stays unconstrained.
        FPP_LOCATION* location = device->get_location_by_payload(static_cast<FPP_PAYLOAD>(constraint->location_gid()));
        if (location == nullptr) continue;
        cell->set_region_constraint(FPP_REGION_CONSTRAINT(location));
        // A location that cannot take the cell now is left to the placement, which says why.
        if (cell->location() == nullptr && held.count(constraint->location_gid()) == 0 &&
            fpp_place_simple(cell, location, nullptr))
            fixed.insert(cell);
    }
    return fixed;
}
