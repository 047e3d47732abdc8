// The flow environment the transceiver work-arounds run in, on a generated part of one family: the
// part current with its pads and power-supply information (so that the current device enum is the
// part's), the netlist under a name space rooted at the design's root, the flow's atom-modification
// utility and location constraints, and a project directory of the test's own.
#pragma once

#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/zc_ze_fixture.h"

#include <string>
#include <vector>

struct WORKAROUND_FLOW {
    explicit WORKAROUND_FLOW(SYNTH_XCVR_FAMILY family);
    ~WORKAROUND_FLOW();

    // Gives the current part another tile name (the mykon generation of its tiles).
    void set_tile_name(const std::string& tile_name);
    // Makes the current device one whose base device is `base_device` (a listed ZB base device: 930).
    void set_base_device(int base_device);
    // Names every atom of the netlist in the assignment database.
    void name_atoms() const;
    // The text of a file in the project directory; "" when it does not exist.
    std::string project_file(const std::string& name) const;
    bool project_file_exists(const std::string& name) const;

    XCVR_PART_FIXTURE fx;
    HDB_NAMESPACE name_space;
    AMM_ATOM_MOD_UTILITY atom_mod;
    PFLOW_LOCATION_CONSTRAINTS constraints;
    std::string project_dir;
};

// The atom that drives bit 0 of the input; null when none (or no such input).
const CDB_ATOM_NODE* driver_of(const CDB_ATOM_NODE* atom, uint32_t iport);
// The output terminal that drives bit 0 of the input; null when none.
const CDB_ATOM_OTERM* source_of(const CDB_ATOM_NODE* atom, uint32_t iport);
// The netlist's debug lines that contain the text.
std::vector<std::string> debug_lines_with(const std::string& text);
