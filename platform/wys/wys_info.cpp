/*
 * Answers which ports a primitive has from fixed maps, and how wide an input port is from a table
 * filled at run time. The two sources are independent: setting a width does not alter a port map.
 */
#include "platform/wys/wys_info.h"
#include "platform/wys/wys_info_testing.h"

#include "platform/cdb/cdb_atom_clock_kinds.h"
#include "platform/cdb/cdb_atom_io_kinds.h"
#include "platform/cdb/cdb_atom_node.h"

#include <map>
#include <utility>

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::map<std::pair<CDB_ATOM_TYPE, DB_INPUT_PORT_TYPE>, int>& widths() {
    static std::map<std::pair<CDB_ATOM_TYPE, DB_INPUT_PORT_TYPE>, int> table;
    return table;
}

}  // namespace

// The maps are static, so the returned pointer stays valid and callers do not free it. The
// implementation number has no influence.
const WYS_PORT_MAP* WYS_INFO::get_port_map(CDB_ATOM_TYPE primitive, int) {
    static const WYS_PORT_MAP ksmm_interface = {
        {true, 3360, 1, false}, {true, 3361, 1, false}, {true, 3362, 1, false},
        {true, 3363, 2, false}, {true, 3364, 1, false}, {true, 3365, 1, false},
        {true, 3366, 1, true},  {true, 3368, 1, false}, {false, 4653, 1, false},
    };
    static const WYS_PORT_MAP io_input_buffer = {{true, 10, 1, false}, {false, 114, 1, false}};
    static const WYS_PORT_MAP trs_internal_oscillator = {{false, 388, 1, false}};
    const int basic_type = static_cast<int>(cdb_get_atom_basic_type(primitive));
    if (basic_type >= 101 && basic_type <= 103) return &ksmm_interface;
    if (basic_type == CDB_BASIC_TYPE_IO_INPUT_BUFFER) return &io_input_buffer;
    if (basic_type == CDB_BASIC_TYPE_TRS_INTERNAL_OSCILLATOR) return &trs_internal_oscillator;
    return nullptr;
}

WYS_PORT_MAP_VALUE WYS_INFO::get_input_port_map_value(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int) {
    // The table is asked first, so a width set for the empty atom type overrides the default of 1.
    auto it = widths().find({atom_type, port_type});
    if (it != widths().end()) return WYS_PORT_MAP_VALUE{it->second};
    // Atoms of the stand-in fitter's design files carry no atom type: their ports are single bits.
    return WYS_PORT_MAP_VALUE{atom_type == CDB_ATOM_TYPE{} ? 1 : 0};
}

void wys_info_set_input_port_width(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int width) {
    // Negative widths are stored as 0. Setting a pair again replaces its width.
    widths()[{atom_type, port_type}] = width > 0 ? width : 0;
}
