// Drives a placement module through the framework's phases in the framework's order, places the
// cells between the constraint and post-processing phases, and keeps what the summary reports.
#pragma once

#include "host/host_plugin.h"

#include <functional>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;
class DEV_DEVICE;
class FPP_DEVICE;

// DECLINED: an optional phase that answered no; the flow goes on without what it offered.
enum class HOST_PHASE_STATUS { OK, FAILED, SKIPPED, DECLINED };

struct HOST_PHASE {
    std::string name;
    HOST_PHASE_STATUS status = HOST_PHASE_STATUS::SKIPPED;
    std::string note;
};

struct HOST_RUN {
    std::string module_name;
    std::vector<HOST_PHASE> phases;
    int cells = 0;
    int cells_placed = 0;
    std::string error;  // set when no module could be made
    bool failed() const;
};

// Lays out what the other periphery modules give the placer before the transceiver module builds its
// device (the I/O pins).
using HOST_PERIPHERY = std::function<void(FPP_DEVICE&)>;

// Creates the module of `family` through the factory and runs it over the device and netlist
// (already current in the flow environment), on a placer device the periphery was laid out on.
HOST_RUN host_run_module(HOST_MODULE_FACTORY factory, DEV_FAMILY_ENUM family, DEV_DEVICE* device,
                         const HOST_PERIPHERY& periphery = {});
