/*
 * Drives a placement module through its phases by name. The constructor gives the module its
 * device, design and database pointers, and each run looks the name up in a table of calls and
 * returns the module's answer. Before the pass that follows a legal placement, the driver itself
 * gives unplaced cells a location, because no real placer runs here. Phase order is left to the
 * caller.
 */
#include "tests/support/pcc_phase_driver.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

PCC_PHASE_DRIVER::PCC_PHASE_DRIVER(PCC_MODULE* module, FPP_DEVICE* fpp_device, FPP_DESIGN* fpp_design,
                                   DEV_DEVICE* dev_device, CDB_CHIP_DB_ENTRY* chip_db_entry)
    : m_module(module) {
    // The module is handed bare pointers, so the device, design and database entry must stay alive
    // while phases run.
    pcc_module_set_fpp_device(*module, fpp_device);
    pcc_module_set_fpp_design(*module, fpp_design);
    pcc_module_set_dev_device(*module, dev_device);
    pcc_module_set_chip_db_entry(*module, chip_db_entry);
}

// Each name here must also be a key of the table in run, or running the full list fails the test
// at that name.
const std::vector<std::string>& PCC_PHASE_DRIVER::all_phases() {
    static const std::vector<std::string> phases = {"netlist_read_assignments",
                                                    "netlist_legalize_without_design",
                                                    "create_device",
                                                    "alter_device",
                                                    "create_design",
                                                    "alter_design",
                                                    "pre_placement_legality_checks",
                                                    "add_optional_constraints",
                                                    "sort_locations",
                                                    "modify_placement",
                                                    "post_process_legal_placement",
                                                    "post_placement_annotation_op",
                                                    "post_placement_convergence_operations",
                                                    "cleanup_design",
                                                    "cleanup_device"};
    return phases;
}

bool PCC_PHASE_DRIVER::run(const std::string& phase) {
    using PHASE = std::function<bool(PCC_MODULE*)>;
    // Built once and shared by all drivers; this works because the lambdas capture nothing and get
    // the module as an argument.
    static const std::map<std::string, PHASE> phases = {
        {"create_device", [](PCC_MODULE* m) { return m->create_device(); }},
        {"alter_device", [](PCC_MODULE* m) { return m->alter_device(); }},
        {"cleanup_device", [](PCC_MODULE* m) { return m->cleanup_device(); }},
        {"netlist_read_assignments", [](PCC_MODULE* m) { return m->netlist_read_assignments(); }},
        {"netlist_legalize_without_design", [](PCC_MODULE* m) { return m->netlist_legalize_without_design(); }},
        {"create_design", [](PCC_MODULE* m) { return m->create_design(); }},
        {"alter_design", [](PCC_MODULE* m) { return m->alter_design(); }},
        {"cleanup_design", [](PCC_MODULE* m) { return m->cleanup_design(); }},
        {"pre_placement_legality_checks", [](PCC_MODULE* m) { return m->pre_placement_legality_checks(); }},
        {"add_optional_constraints", [](PCC_MODULE* m) { return m->add_optional_constraints(); }},
        {"modify_placement", [](PCC_MODULE* m) { return m->modify_placement(); }},
        {"post_process_legal_placement", [](PCC_MODULE* m) { return m->post_process_legal_placement(); }},
        {"post_placement_annotation_op", [](PCC_MODULE* m) { return m->post_placement_annotation_op(); }},
        {"post_placement_convergence_operations",
         [](PCC_MODULE* m) { return m->post_placement_convergence_operations(); }},
        // The placer's questions, asked the way the placer asks them: for no cell in particular.
        {"sort_locations",
         [](PCC_MODULE* m) {
             // The module gets a null cell and an empty candidate list, so the phase answers true
             // only if the module adds no location of its own.
             std::vector<FPP_LOCATION*> candidates;
             m->sort_locations(nullptr, candidates);
             return candidates.empty();
         }},
    };
    // The framework's placer runs before the passes after a legal placement: every cell gets a
    // location, one of its own type where the device has one.
    if (phase == "post_process_legal_placement") place_every_cell();
    // An unknown name is reported as a test failure and answers false, rather than throwing or
    // being silently skipped.
    auto it = phases.find(phase);
    if (it == phases.end()) {
        ADD_FAILURE() << "unknown phase " << phase;
        return false;
    }
    return it->second(m_module);
}

// A phase that answers false does not stop the later ones, so result i belongs to phases[i] and
// both vectors have the same length.
std::vector<bool> PCC_PHASE_DRIVER::run(const std::vector<std::string>& phases) {
    std::vector<bool> results;
    for (const std::string& phase : phases) results.push_back(run(phase));
    return results;
}

void PCC_PHASE_DRIVER::place_every_cell() {
    FPP_DEVICE* device = m_module->get_fpp_device();
    FPP_DESIGN* design = m_module->get_fpp_design();
    // Without a device, a design or a single location there is nothing to place on; this check
    // also keeps the front() fallback below from reading an empty list.
    if (device == nullptr || design == nullptr || device->get_locations().empty()) return;
    for (FPP_CELL* cell : design->cells()) {
        // Locations set by the test or by an earlier run are kept, so repeating the phase moves
        // nothing.
        if (cell->location() != nullptr) continue;
        const std::vector<FPP_LOCATION*>& own = device->get_locations(cell->type());
        // Occupancy is not considered: two unplaced cells of a type with locations A and B are
        // both given A. A type without locations gets the device's first location, whatever its
        // type.
        cell->place(own.empty() ? device->get_locations().front() : own.front());
    }
}
