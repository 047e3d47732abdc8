// gxlink-host: the stand-in fitter. It reads its inputs completely (options, ini switches, the
// generated device, the design, the settings) before it loads the plug-in and runs a placement
// module over them; it prints the posted messages as the fitter log and a summary.
#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "host/host_flow.h"
#include "host/host_location_constraints.h"
#include "host/host_options.h"
#include "host/host_plugin.h"
#include "host/host_settings_reader.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <tcl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

SYNTH_XCVR_FAMILY family_of(const std::string& tag) {
    if (tag == "ZC") return SYNTH_XCVR_FAMILY::ZC;
    if (tag == "ZE") return SYNTH_XCVR_FAMILY::ZE;
    return SYNTH_XCVR_FAMILY::ZB;
}

const char* status_text(HOST_PHASE_STATUS status) {
    switch (status) {
    case HOST_PHASE_STATUS::OK:
        return "ok";
    case HOST_PHASE_STATUS::FAILED:
        return "FAILED";
    case HOST_PHASE_STATUS::DECLINED:
        return "declined";
    case HOST_PHASE_STATUS::SKIPPED:
        break;
    }
    return "skipped";
}

void print_summary(const HOST_RUN& run) {
    std::printf("\n==== Summary ====\n");
    if (!run.module_name.empty()) std::printf("Module: %s\n", run.module_name.c_str());
    for (const HOST_PHASE& phase : run.phases) {
        std::printf("  %-40s %s%s%s\n", phase.name.c_str(), status_text(phase.status), phase.note.empty() ? "" : ": ",
                    phase.note.c_str());
    }
    std::printf("Cells placed: %d of %d\n", run.cells_placed, run.cells);
    const MSG_SINK& sink = MSG_SINK::get();
    std::printf("Messages: %d errors, %d warnings, %d info\n", sink.count(MSG_POST_ERROR), sink.count(MSG_POST_WARNING),
                sink.count(MSG_POST_INFO));
}

int run(const std::vector<std::string>& args) {
    const HOST_OPTIONS options = host_parse_options(args);
    if (options.help) {
        std::fputs(host_usage(), stdout);
        return HOST_EXIT_OK;
    }
    for (const std::string& assignment : options.ini) cfg_set_from_text(assignment);

    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = family_of(options.family);
    shape.strips = options.strips;
    shape.channels_per_strip = options.channels;
    std::unique_ptr<SYNTH_XCVR_DEVICE> part = synth_make_xcvr_device(shape);
    synth_add_xcvr_pads(*part);
    synth_add_clkusr_pin(*part);
    part->make_current();

    std::unique_ptr<HOST_DESIGN> design = host_read_design(options.design);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
    const int assignments =
        options.settings.empty() ? 0 : host_read_settings(options.settings, part->device.device().get_pad_info());
    // The flow's services over the design: its name space, its pin constraints and the utility
    // through which the plug-in changes it.
    HDB_NAMESPACE name_space(HDB_INSTANCE_NAME::root());
    design->netlist().set_name_space(&name_space);
    PFLOW_LOCATION_CONSTRAINTS constraints;
    host_constrain_pinned_atoms(design->netlist(), part->device.device().get_pad_info(), constraints);
    AMM_ATOM_MOD_UTILITY atom_mod(&design->netlist());
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), &constraints);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);

    std::printf("Info: device: a generated %s part, %d strip%s of %d channels\n", options.family.c_str(),
                options.strips, options.strips == 1 ? "" : "s", options.channels);
    std::printf("Info: design %s: %zu atoms, %zu connections\n", design->name.c_str(), design->atom_count,
                design->connection_count);
    std::printf("Info: settings: %d assignment%s\n", assignments, assignments == 1 ? "" : "s");
    for (const std::string& assignment : options.ini) std::printf("Info: ini %s\n", assignment.c_str());
    std::fflush(stdout);

    HOST_PLUGIN plugin;
    std::string error;
    HOST_MODULE_FACTORY factory = nullptr;
    if (plugin.load(error)) factory = plugin.find_factory(error);
    if (factory == nullptr) {
        std::fprintf(stderr, "gxlink-host: error: %s\n", error.c_str());
        return HOST_EXIT_FAILED;
    }

    const HOST_RUN result =
        host_run_module(factory, static_cast<DEV_FAMILY_ENUM>(part->table.family), &part->device.device());
    if (!result.error.empty()) std::fprintf(stderr, "gxlink-host: error: %s\n", result.error.c_str());
    print_summary(result);
    const bool failed = result.failed() || MSG_SINK::get().count(MSG_POST_ERROR) > 0;
    std::printf("Result: %s\n", failed ? "FAILED" : "PASSED");
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    dmgr_utility_set_current_device(nullptr);
    return failed ? HOST_EXIT_FAILED : HOST_EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) {
    Tcl_FindExecutable(argv[0]);
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return run(args);
    } catch (const HOST_INPUT_ERROR& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "gxlink-host: error: %s\n", e.what());
        return HOST_EXIT_BAD_INPUT;
    } catch (const std::invalid_argument& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "gxlink-host: error: device: %s\n", e.what());
        return HOST_EXIT_BAD_INPUT;
    }
}
