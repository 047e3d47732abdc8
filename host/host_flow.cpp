#include "host/host_flow.h"

#include "host/host_netlist_changes.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/dev/dev_device.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/fpp/fpp_placer.h"

#include <cstdio>
#include <functional>
#include <memory>

bool HOST_RUN::failed() const {
    if (!error.empty()) return true;
    for (const HOST_PHASE& phase : phases) {
        if (phase.status == HOST_PHASE_STATUS::FAILED) return true;
    }
    return false;
}

namespace {

struct PHASE_STEP {
    const char* name;
    std::function<bool(PCC_MODULE*)> run;
};

// Places the design's cells, asking the module as the framework's placer asks it.
bool place_cells(PCC_MODULE* module, HOST_PHASE& phase, HOST_RUN& run) {
    FPP_PLACER_CALLBACKS callbacks;
    callbacks.sort_locations = [module](FPP_CELL* cell, std::vector<FPP_LOCATION*>& candidates) {
        module->sort_locations(cell, candidates);
    };
    callbacks.can_likely_place = [module](FPP_CELL* cell, FPP_LOCATION* location) {
        int data = 0;
        MSG_POST* refusal = nullptr;
        const bool likely = module->can_likely_place(cell, location, nullptr, &data, &refusal);
        delete refusal;  // the placer goes on to the next candidate
        return likely;
    };
    FPP_PLACER placer(module->get_fpp_device(), module->get_fpp_design(), callbacks);
    const FPP_PLACER_RESULT result = placer.place();
    run.cells = static_cast<int>(module->get_fpp_design()->cells().size());
    run.cells_placed = run.cells - static_cast<int>(result.unplaced.size());
    phase.note = std::to_string(run.cells_placed) + " of " + std::to_string(run.cells) + " cells placed";
    for (const FPP_CELL* cell : module->get_fpp_design()->cells()) {
        if (cell->location() != nullptr) {
            std::printf("Info: cell %s (%s) placed at %s\n", cell->cname(), cell->type().cname(),
                        cell->location()->cname());
        } else {
            std::printf("Error: no legal location for cell %s (%s)\n", cell->cname(), cell->type().cname());
        }
    }
    return result.success();
}

}  // namespace

HOST_RUN host_run_module(HOST_MODULE_FACTORY factory, DEV_FAMILY_ENUM family, DEV_DEVICE* device) {
    HOST_RUN run;
    // The placer's model outlives the module, which the framework deletes first.
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    // The die names and places the device's blocks; the netlist answers for the design's atoms.
    PCC_DIE_GID_INFO gid_info(device->get_die_info());
    CDB_PCC_ATOM_INFO atom_info(PFLOW_ENV::get()->netlist());
    std::unique_ptr<PCC_MODULE> module(factory(family));
    if (!module) {
        run.error = "the plug-in has no placement module for family " + std::to_string(family);
        return run;
    }
    pcc_module_set_fpp_device(*module, &fpp_device);
    pcc_module_set_fpp_design(*module, &fpp_design);
    pcc_module_set_dev_device(*module, device);
    pcc_module_set_chip_db_entry(*module, PFLOW_ENV::get()->chip_db_entry());
    pcc_module_set_gid_info(*module, &gid_info);
    pcc_module_set_atom_info(*module, &atom_info);
    run.module_name = module->name();

    const std::vector<PHASE_STEP> steps = {
        {"create_device", [](PCC_MODULE* m) { return m->create_device(); }},
        {"alter_device", [](PCC_MODULE* m) { return m->alter_device(); }},
        {"netlist_read_assignments", [](PCC_MODULE* m) { return m->netlist_read_assignments(); }},
        {"netlist_legalize_without_design", [](PCC_MODULE* m) { return m->netlist_legalize_without_design(); }},
        {"create_design", [](PCC_MODULE* m) { return m->create_design(); }},
        {"alter_design", [](PCC_MODULE* m) { return m->alter_design(); }},
        {"pre_placement_legality_checks", [](PCC_MODULE* m) { return m->pre_placement_legality_checks(); }},
        {"add_optional_constraints", [](PCC_MODULE* m) { return m->add_optional_constraints(); }},
        {"placement", nullptr},
        {"modify_placement", [](PCC_MODULE* m) { return m->modify_placement(); }},
        {"post_process_legal_placement", [](PCC_MODULE* m) { return m->post_process_legal_placement(); }},
        {"post_placement_annotation_op", [](PCC_MODULE* m) { return m->post_placement_annotation_op(); }},
        {"post_placement_convergence_operations",
         [](PCC_MODULE* m) { return m->post_placement_convergence_operations(); }},
        {"cleanup_design", [](PCC_MODULE* m) { return m->cleanup_design(); }},
        {"cleanup_device", [](PCC_MODULE* m) { return m->cleanup_device(); }},
    };
    bool stopped = false;
    bool design_created = false;
    bool device_created = false;
    for (const PHASE_STEP& step : steps) {
        HOST_PHASE phase;
        phase.name = step.name;
        const std::string name = step.name;
        // After a failure only the clean-up of what was created runs.
        const bool cleanup = name == "cleanup_design" || name == "cleanup_device";
        const bool runs =
            !stopped || (name == "cleanup_design" && design_created) || (name == "cleanup_device" && device_created);
        if (runs) {
            std::printf("Info: phase %s\n", step.name);
            std::fflush(stdout);
            const AMM_ATOM_MOD_UTILITY* atom_mod = PFLOW_ENV::get()->atom_mod_utility();
            const size_t changes_before = atom_mod != nullptr ? amm_atom_mod_utility_changes(*atom_mod).size() : 0;
            bool ok = step.run ? step.run(module.get()) : place_cells(module.get(), phase, run);
            // The user sees what the plug-in changed in their netlist before the design is built on it.
            if (name == "netlist_legalize_without_design" && atom_mod != nullptr) {
                host_print_netlist_changes(*atom_mod, changes_before, step.name);
            }
            phase.status = ok ? HOST_PHASE_STATUS::OK : HOST_PHASE_STATUS::FAILED;
            // The constraints are optional: without them the placer places unconstrained.
            if (!ok && name == "add_optional_constraints") {
                phase.status = HOST_PHASE_STATUS::DECLINED;
                phase.note = "no constraints added";
                ok = true;
            }
            if (name == "create_device") device_created = true;
            if (name == "create_design") design_created = true;
            if (!ok && !cleanup) stopped = true;
        }
        run.phases.push_back(phase);
    }
    if (run.cells == 0) run.cells = static_cast<int>(fpp_design.cells().size());
    module.reset();
    return run;
}
