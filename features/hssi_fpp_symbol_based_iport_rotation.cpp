/*
 * Applies the shared rotation engine to groups whose port selection is held in named enum
 * parameters. After a legal placement, post_process_legal_placement pairs each transceiver group
 * with the placed design's cells of its element type. For each pair, rotate_input_ports hands the
 * engine the group's ports and a callback. Once the engine has a finished map, it calls back into
 * update_rotated_enum_parameters, which rewrites the parameters from that same map. The latch
 * lives in process state, so its value carries over from cell to cell and from call to call.
 */
#include "features/hssi_fpp_symbol_based_iport_rotation.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_features_process_state.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/vsym/vsym.h"

#include <string>
#include <vector>

namespace {

// Parameter and value names live where the atom's dynamic parameter view looks them up.
constexpr int PARAMETER_NAMESPACE = VSYM_NAMESPACE_GENERAL;
constexpr int VALUE_NAMESPACE = VSYM_NAMESPACE_GENERAL;

// Keeps the group's own order, which matters because the engine treats the first port as the
// adapter case's target.
std::vector<HSSI_IPORT_KEY> ports_of(const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group) {
    std::vector<HSSI_IPORT_KEY> ports;
    for (const HINF_SYMBOLIC_IPORT& port : group.m_iports)
        ports.emplace_back(static_cast<int32_t>(port.m_port_type), port.m_port_index);
    return ports;
}

// Builds a value name from parameter and port suffix: parameter "SEL" with suffix "A" gives
// "SEL_A". Reading and writing both go through here, so the two spellings cannot drift apart.
VSYM value_of(const std::string& parameter, const HINF_SYMBOLIC_IPORT& port) {
    return VSYM::use((parameter + "_" + port.m_value_suffix).c_str(), VALUE_NAMESPACE);
}

}  // namespace

HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION() = default;
HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::~HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION() = default;

bool& HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::latch() {
    return HSSI_FEATURES_PROCESS_STATE::symbol_based_iport_rotation_latch();
}

bool HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::post_process_legal_placement");
    // With no device data, device info or design there is nothing to rotate, which counts as
    // success.
    if (device_data() == nullptr || device_info() == nullptr || fpp_design() == nullptr) return true;
    bool result = true;
    for (const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group : device_data()->get_symbolic_iport_rotation_infos()) {
        if (!device_info()->is_element_in_section(group.m_element, HSSI_SECTION_TRANSCEIVER)) continue;
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(group.m_element);
        const std::vector<FPP_CELL*> cells = fpp_design()->cells(type);
        // The call stands left of the &&, so a failure on one cell does not stop the remaining
        // cells from being rotated.
        for (FPP_CELL* cell : cells) result = rotate_input_ports(cell, group) && result;
    }
    return result;
}

bool HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::rotate_input_ports(FPP_CELL* cell,
                                                              const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group) {
    // The engine lives for one cell only, but it holds the latch by reference, so what it sets
    // there outlasts it.
    HSSI_IPORT_ROTATION_ENGINE engine(*this, "hssi_fpp_symbol_based_iport_rotation", latch());
    return engine.rotate_input_ports(cell, ports_of(group),
                                     [&group](CDB_ATOM_NODE* atom, const HSSI_IPORT_ROTATION_MAP& map) {
                                         update_rotated_enum_parameters(atom, group, map);
                                     });
}

void HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION::update_rotated_enum_parameters(
    CDB_ATOM_NODE* atom, const HINF_SYMBOLIC_IPORT_ROTATION_INFO& group, const HSSI_IPORT_ROTATION_MAP& map) {
    CDB_ATOM_DYNAMIC dynamic(atom);
    for (const std::string& parameter : group.m_parameters) {
        const VSYM name = VSYM::use(parameter.c_str(), PARAMETER_NAMESPACE);
        const VSYM current = dynamic.get_enum_parameter_value(name);
        if (current.is_null()) {
            // The atom has no such parameter: nothing selects a port through it.
            hssi_debug_trace("Iport rotation: atom id %d has no parameter %s; left unchanged",
                             static_cast<int>(atom->get_id()), parameter.c_str());
            continue;
        }
        const HINF_SYMBOLIC_IPORT* selected = nullptr;
        for (const HINF_SYMBOLIC_IPORT& port : group.m_iports)
            if (value_of(parameter, port) == current) {
                selected = &port;
                break;
            }
        // A value that matches no port of the group is left as it is.
        if (selected == nullptr) continue;
        HSSI_IPORT_KEY target(static_cast<int32_t>(selected->m_port_type), selected->m_port_index);
        // A port missing from the map did not move and stays its own target. With (T,0)->(T,1) in
        // the map and suffixes "A" and "B" for the two ports, "SEL_A" becomes "SEL_B".
        if (auto it = map.find(target); it != map.end()) target = it->second;
        // Turns the target port back into a value name. If the target is not among the group's
        // ports, the parameter keeps its old value.
        for (const HINF_SYMBOLIC_IPORT& port : group.m_iports) {
            if (static_cast<int32_t>(port.m_port_type) == target.first && port.m_port_index == target.second) {
                dynamic.set_enum_parameter_value(name, value_of(parameter, port));
                break;
            }
        }
    }
}
