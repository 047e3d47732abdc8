/*
 * Walks the device data's rotation groups after a legal placement and hands each cell of a group's
 * element type to a rotation engine with the group's ports as type and index keys. The engine
 * calls back with an atom and a map from old port to new, and update_rotated_enum_parameters uses
 * that map to rewrite the atom's selecting parameters. Groups whose element lies outside the
 * transceiver section are passed over.
 */
#include "features/hssi_fpp_iport_rotation.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_features_process_state.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <vector>

namespace {

std::vector<HSSI_IPORT_KEY> ports_of(const HINF_IPORT_ROTATION_INFO& group) {
    std::vector<HSSI_IPORT_KEY> ports;
    for (const HINF_IPORT_TYPE_INDEX& port : group.m_iports)
        ports.emplace_back(static_cast<int32_t>(port.m_port_type), port.m_port_index);
    return ports;
}

// The first port of the group that the value selects; -1 when none.
int port_selected_by(const HINF_IPORT_ROTATION_INFO& group, int value) {
    // Ports and enum values are parallel lists; stopping at the shorter one means a port without a
    // value cannot be selected.
    for (int i = 0; i < group.m_iports.size() && i < group.m_enum_values.size(); ++i)
        if (group.m_enum_values[i] == value) return i;
    return -1;
}

int port_position(const HINF_IPORT_ROTATION_INFO& group, const HSSI_IPORT_KEY& key) {
    for (int i = 0; i < group.m_iports.size(); ++i)
        if (static_cast<int32_t>(group.m_iports[i].m_port_type) == key.first &&
            group.m_iports[i].m_port_index == key.second)
            return i;
    return -1;
}

}  // namespace

HSSI_FPP_IPORT_ROTATION::HSSI_FPP_IPORT_ROTATION() = default;
HSSI_FPP_IPORT_ROTATION::~HSSI_FPP_IPORT_ROTATION() = default;

bool& HSSI_FPP_IPORT_ROTATION::latch() { return HSSI_FEATURES_PROCESS_STATE::iport_rotation_latch(); }

bool HSSI_FPP_IPORT_ROTATION::post_process_legal_placement() {
    if (device_data() == nullptr || device_info() == nullptr || fpp_design() == nullptr) return true;
    bool result = true;
    for (const HINF_IPORT_ROTATION_INFO& group : device_data()->get_iport_rotation_infos()) {
        if (!device_info()->is_element_in_section(group.m_element, HSSI_SECTION_TRANSCEIVER)) continue;
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(group.m_element);
        const std::vector<FPP_CELL*> cells = fpp_design()->cells(type);
        // The call stands left of the && so that a failure on one cell does not keep the remaining
        // cells from being rotated.
        for (FPP_CELL* cell : cells) result = rotate_input_ports(cell, group) && result;
    }
    return result;
}

bool HSSI_FPP_IPORT_ROTATION::rotate_input_ports(FPP_CELL* cell, const HINF_IPORT_ROTATION_INFO& group) {
    HSSI_IPORT_ROTATION_ENGINE engine(*this, "hssi_fpp_iport_rotation", latch());
    // The lambda carries the group along, since the callback receives just the atom and the map.
    return engine.rotate_input_ports(cell, ports_of(group),
                                     [&group](CDB_ATOM_NODE* atom, const HSSI_IPORT_ROTATION_MAP& map) {
                                         update_rotated_enum_parameters(atom, group, map);
                                     });
}

// Goes from value to port, through the map, and back to a value. With ports A, B and values 5, 9,
// a parameter holding 5 selects A; if the map sends A to B, position 1 is found and 9 is written.
void HSSI_FPP_IPORT_ROTATION::update_rotated_enum_parameters(CDB_ATOM_NODE* atom, const HINF_IPORT_ROTATION_INFO& group,
                                                             const HSSI_IPORT_ROTATION_MAP& map) {
    CGA_INTERFACE* cga = cga_current_interface();
    for (uint32_t parameter : group.m_parameters) {
        int value = 0;
        if (!cga->get_enum_data(atom, parameter, &value)) continue;
        const int selected = port_selected_by(group, value);
        if (selected < 0) continue;
        HSSI_IPORT_KEY target(static_cast<int32_t>(group.m_iports[selected].m_port_type),
                              group.m_iports[selected].m_port_index);
        // A port absent from the map did not move and keeps its own key.
        if (auto it = map.find(target); it != map.end()) target = it->second;
        const int position = port_position(group, target);
        // The new port may lie outside the group or have no enum value; the parameter then stays
        // as it was.
        if (position < 0 || position >= group.m_enum_values.size()) continue;
        cga->set_enum_data(atom, parameter, group.m_enum_values[position]);
    }
}
