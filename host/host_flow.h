// Drives a placement module through the framework's phases in the framework's order, places the
// cells between the constraint and post-processing phases (honouring the pin assignments), reports
// the placement, and keeps what the summary reports.
#pragma once

#include "host/host_plugin.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class DEV_DEVICE;
class FPP_DESIGN;
class FPP_DEVICE;
struct HOST_DESIGN;
struct HOST_SETTINGS;
class HOST_PINS;
class PCC_MODULE;

// DECLINED: an optional phase that answered no; the flow goes on without what it offered.
enum class HOST_PHASE_STATUS { OK, FAILED, SKIPPED, DECLINED };

struct HOST_PHASE {
    std::string name;
    HOST_PHASE_STATUS status = HOST_PHASE_STATUS::SKIPPED;
    std::string note;
};

struct HOST_RUN_INPUT {
    HOST_MODULE_FACTORY factory = nullptr;
    DEV_FAMILY_ENUM family{};
    DEV_DEVICE* device = nullptr;  // current in the flow environment, as the design's netlist
    const HOST_DESIGN* design = nullptr;
    const HOST_SETTINGS* settings = nullptr;
    const HOST_PINS* pins = nullptr;
    std::string db_dir;  // where the plug-in writes its files
    // Lays out what the other periphery modules give the placer before the transceiver module builds
    // its device (the I/O pins); none: nothing.
    std::function<void(FPP_DEVICE&)> periphery;
    // Builds what the I/O module gives the placer's design before the transceiver module builds its
    // own (the pins' I/O clusters), with the I/O module's cells; none: nothing.
    std::function<void(PCC_MODULE& io_module)> io_design;
    // What the fitter runs on the placed design after the module's post-placement phases, while the
    // placer's design still holds the placement, in order: each a phase of the run of its name; none: nothing.
    struct AFTER_PLACEMENT {
        std::string name;
        std::function<bool(const FPP_DESIGN& placed, HOST_PHASE& phase)> run;
    };
    std::vector<AFTER_PLACEMENT> after_placement;
    // What the fitter reports after a module phase has run (its name), the phase's own lines written;
    // none: nothing.
    std::function<void(const std::string& phase)> after_phase;
};

struct HOST_RUN {
    std::string module_name;
    std::vector<HOST_PHASE> phases;
    int cells = 0;  // every cell of the placer's design
    int cells_placed = 0;
    int module_cells = 0;  // cells of no design atom (the module's own)
    int io_cells = 0;      // cells of the I/O module
    int atoms_in_cells = 0;
    std::map<std::string, int> atoms_without_cell;  // by atom type
    bool counted = false;                           // the placement ran and counted the above
    std::string error;                              // set when no module could be made
    bool failed() const;
};

HOST_RUN host_run_module(const HOST_RUN_INPUT& input);
