// The ZB and ZC memory-mapped interface utilities: reference atoms, pin routes, route walks and the
// location assignments of atoms.
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/cal/cal_util.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dloc_translator.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hinf/hinf_device_data.h"

#include <deque>

// --- reference atoms ------------------------------------------------------------------------------

CDB_ATOM_NODE* HSSI_KSMM_UTIL_ZB::get_reference_atom(CDB_ATOM_NODE* atom, bool* flag) {
    // The atom's type is read straight away, so this family needs a real atom; the ZC override
    // ignores both arguments.
    HSSI_ASSERT(atom);
    const CDB_ATOM_BASIC_TYPE basic_type = cdb_get_atom_basic_type(atom->get_atom_type());
    if (basic_type == HSSI_BASIC_TYPE_IO_PLL || basic_type == HSSI_BASIC_TYPE_ZB_KSMM_REFERENCE_201 ||
        basic_type == HSSI_BASIC_TYPE_ZB_KSMM_REFERENCE_259)
        return atom;
    // An input buffer is not returned as a reference atom; it reports only through the flag. A
    // request of 4 or 6 sets it, while 5, or a failed read, leaves it as it was. The flag is not
    // cleared here, so the caller must initialise it.
    if (basic_type == HSSI_BASIC_TYPE_IO_INPUT_BUFFER) {
        int value = 0;
        if (cga_current_interface()->get_enum_data(atom, HSSI_PARAM_REFERENCE_REQUEST, &value) &&
            (value == 6 || value == 4))
            *flag = true;
    }
    return nullptr;
}

CDB_ATOM_NODE* HSSI_KSMM_UTIL_ZC::get_reference_atom(CDB_ATOM_NODE*, bool*) { return nullptr; }

// --- pin routes -------------------------------------------------------------------------------------

HSSI_KSMM_ROUTE HSSI_KSMM_UTIL_ZB::rx_pin_route() { return hssi_ksmm_route(HSSI_KSMM_ROUTES_ZB_FIRST); }
HSSI_KSMM_ROUTE HSSI_KSMM_UTIL_ZB::tx_pin_route() { return hssi_ksmm_route(HSSI_KSMM_ROUTES_ZB_SECOND); }

namespace {

// The ZC tables by the current part's tile string; -1 for none. A tile string naming several tiles
// takes the "mk2" tables first.
int zc_route_tables(bool receive) {
    // Without a current device, or without its basic information, the tile string stays empty, no
    // tile is found in it, and the result is -1.
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    const std::string tiles =
        basic_info != nullptr ? hssi_get_device_data()->get_part_tile_name(basic_info->get_part_enum()) : "";
    const auto has = [&tiles](const char* tile) { return tiles.find(tile) != std::string::npos; };
    // With both "mk1" and "mk3" in the string and no "mk2", this test fails because of "mk1", and
    // the GEN1 tables below are taken. "mk3" counts only when neither of the others is there.
    if (has("mk2") || (!has("mk1") && has("mk3")))
        return receive ? HSSI_KSMM_ROUTES_ZC_GEN23_FIRST : HSSI_KSMM_ROUTES_ZC_GEN23_SECOND;
    if (has("mk1")) return receive ? HSSI_KSMM_ROUTES_ZC_GEN1_FIRST : HSSI_KSMM_ROUTES_ZC_GEN1_SECOND;
    return -1;
}

HSSI_KSMM_ROUTE zc_route(bool receive) {
    // The table is looked up again at each call, so the route follows a change of the current
    // device. The -1 must be caught before the cast, because it is not a table id.
    const int table = zc_route_tables(receive);
    return table < 0 ? HSSI_KSMM_ROUTE{} : hssi_ksmm_route(static_cast<HSSI_KSMM_PORT_ROUTE_TABLE_ID>(table));
}

}  // namespace

HSSI_KSMM_ROUTE HSSI_KSMM_UTIL_ZC::rx_pin_route() { return zc_route(true); }
HSSI_KSMM_ROUTE HSSI_KSMM_UTIL_ZC::tx_pin_route() { return zc_route(false); }

// --- route walks and locations ----------------------------------------------------------------------

bool HSSI_KSMM_UTIL_ZB_ZC::collect_route_atoms(CDB_ATOM_NODE* start, const HSSI_KSMM_ROUTE_STEP* steps, int step_count,
                                               std::vector<CDB_ATOM_NODE*>& atoms) {
    // The table steps are copied in order into the platform's own step type. A null table gives an
    // empty route whatever the count says.
    std::deque<CAL_ATOM_ROUTE_STEP> route;
    for (int i = 0; i < step_count && steps != nullptr; ++i) {
        route.push_back({steps[i].input_port_type, steps[i].output_port_type, steps[i].port_index,
                         static_cast<CDB_ATOM_TYPE>(steps[i].atom_basic_type)});
    }
    // The walk starts at the first step. Its result is passed on unchanged, and `atoms` is handed
    // over without being cleared here.
    return cal_util_get_atom_nodes(start, route, route.begin(), atoms);
}

std::string HSSI_KSMM_UTIL_ZB_ZC::get_location_assignment(HSSI_DEVICE_INFO* device_info, CDB_ATOM_NODE* atom,
                                                          int* location_index) {
    *location_index = -1;
    // The index was set to -1 first, so the early returns below leave it defined. `location_index`
    // itself must not be null.
    if (atom == nullptr) return "";
    const HDB_OPTION* location = HDB_LOCATION_OPTION::get_option(CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom));
    if (location == nullptr) return "";
    const std::string value = location->get_string_value();
    const DEV_BASIC_INFO* basic_info = device_info != nullptr ? device_info->get_basic_info() : nullptr;
    // Without device information the text cannot be turned into an index, but it is still
    // returned. A non-empty result therefore does not imply an index other than -1.
    if (basic_info == nullptr) return value;
    DEV_LOCATION parsed;
    // A parse result of 0 is taken as success, and the element must also differ from the zero
    // enumerator, since the index is worked out from that element's data. Text that fails either
    // test is returned with the index at -1.
    if (dloc_get_translator(basic_info->get_part_enum())->parse(value, &parsed) == 0 &&
        parsed.element() != DEV_ELEMENT_ENUM{}) {
        *location_index = dloc_get_location_index(device_info->get_die_info(), parsed,
                                                  basic_info->get_element_by_enum(parsed.element()));
    }
    return value;
}
