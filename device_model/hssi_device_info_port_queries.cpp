// Read-only questions about block ports after init: reachability through the transceiver
// routing (directly or through ports the device data declares interchangeable), route info,
// the core fabric, logical bundles and shared input ports.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_port_names.h"
#include "foundation/hssi_assert.h"

#include <algorithm>

namespace {

// Whether the input port is one of the interchangeable ports of its rotation group.
bool is_rotation_member(const HINF_IPORT_ROTATION_INFO* rotation, const HINF_ELEMENT_IPORT_INFO& iport) {
    // A null group counts as no membership, so callers can pass a failed lookup straight in. The
    // entries carry only a port type and an index, so the element is compared once, against the
    // group's own.
    if (rotation == nullptr || rotation->m_element != iport.m_element) return false;
    return std::any_of(rotation->m_iports.begin(), rotation->m_iports.end(), [&iport](const HINF_IPORT_TYPE_INDEX& e) {
        return e.m_port_type == iport.m_port_type && e.m_port_index == iport.m_port_index;
    });
}

// Unlike the input form, each entry here is a complete port with its element, so whole entries are
// compared and the group needs no element test.
bool is_rotation_member(const HINF_OPORT_ROTATION_INFO* rotation, const HINF_ELEMENT_OPORT_INFO& oport) {
    if (rotation == nullptr) return false;
    return std::any_of(rotation->m_oports.begin(), rotation->m_oports.end(),
                       [&oport](const HINF_ELEMENT_OPORT_INFO& e) { return e == oport; });
}

}  // namespace

// Tests that each port has an entry in its own map, not that the two are connected: a pair can
// pass here and still fail is_iport_driven_by_oport.
bool HSSI_DEVICE_INFO::are_ports_mapped(const OPORT& oport, const IPORT& iport) const {
    return m_oport_dst_iport_set_map.count(oport) != 0 && m_iport_src_oport_set_map.count(iport) != 0;
}

// Starts from the sources recorded for the input port. The exact pair is tried first and the
// rotation group second, but an input port with no entry of its own answers false before its group
// is consulted.
bool HSSI_DEVICE_INFO::is_iport_driven_by_oport(const IPORT& iport, const OPORT& oport) const {
    const std::set<OPORT>* srcs = find_iport_src_oport_set(iport);
    if (srcs == nullptr) return false;
    if (srcs->count(oport) != 0) return true;
    return is_rotated_iport_driven_by_oport(oport, iport);
}

bool HSSI_DEVICE_INFO::is_rotated_iport_driven_by_oport(const OPORT& oport, const IPORT& iport) const {
    if (m_device_data == nullptr) return false;
    const HINF_IPORT_ROTATION_INFO* rotation =
        m_device_data->find_iport_rotation_info(iport.m_element, iport.m_port_type, iport.m_port_index);
    // The lookup result is used only if the port itself is listed in the group; otherwise the
    // ports in it are no substitutes for this one.
    if (rotation == nullptr || rotation->m_iports.empty() || !is_rotation_member(rotation, iport)) return false;
    bool driven = false;
    // One driven member is enough for the whole group. With interchangeable indexes 0 and 1, an
    // output port that drives only index 1 is reported as driving index 0 too.
    for (const HINF_IPORT_TYPE_INDEX& entry : rotation->m_iports) {
        const std::set<OPORT>* srcs =
            find_iport_src_oport_set(IPORT(iport.m_element, entry.m_port_type, entry.m_port_index));
        if (srcs != nullptr && srcs->count(oport) != 0) driven = true;
    }
    return driven;
}

// Works from the destinations of the output port, widening the question in steps: the exact pair,
// then the input port's interchangeable ports, and only on request the output port's as well. An
// output port without an entry answers false at once, even when also_rotate_oport is set.
bool HSSI_DEVICE_INFO::does_oport_drive_iport(const OPORT& oport, const IPORT& iport, bool also_rotate_oport) const {
    const std::set<IPORT>* dsts = find_oport_dst_iport_set(oport);
    if (dsts == nullptr) return false;
    if (dsts->count(iport) != 0) return true;
    if (m_device_data != nullptr) {
        const HINF_IPORT_ROTATION_INFO* rotation =
            m_device_data->find_iport_rotation_info(iport.m_element, iport.m_port_type, iport.m_port_index);
        if (rotation != nullptr && !rotation->m_iports.empty() && is_rotation_member(rotation, iport)) {
            for (const HINF_IPORT_TYPE_INDEX& entry : rotation->m_iports) {
                // The membership test above has established that the group's element equals
                // iport.m_element, so either could build this key.
                if (dsts->count(IPORT(rotation->m_element, entry.m_port_type, entry.m_port_index)) != 0) return true;
            }
        }
    }
    if (!also_rotate_oport) return false;
    return does_rotated_oport_drive_iport(oport, iport);
}

bool HSSI_DEVICE_INFO::does_rotated_oport_drive_iport(const OPORT& oport, const IPORT& iport) const {
    if (m_device_data == nullptr) return false;
    const HINF_OPORT_ROTATION_INFO* oport_rotation =
        m_device_data->find_oport_rotation_info(oport.m_element, oport.m_port_type, oport.m_port_index);
    const HINF_IPORT_ROTATION_INFO* iport_rotation =
        m_device_data->find_iport_rotation_info(iport.m_element, iport.m_port_type, iport.m_port_index);
    // Besides choosing the comparison below, this guards the pointer: iport_rotation may be null,
    // and the inner loop dereferences it only when this is true.
    const bool iport_member = is_rotation_member(iport_rotation, iport);
    if (!is_rotation_member(oport_rotation, oport)) return false;
    for (const HINF_ELEMENT_OPORT_INFO& entry : oport_rotation->m_oports) {
        const std::set<IPORT>* dsts =
            find_oport_dst_iport_set(OPORT(oport.m_element, entry.m_port_type, entry.m_port_index));
        // An interchangeable output port without destinations is passed over, since a later one
        // may still drive the input port.
        if (dsts == nullptr) continue;
        // An input port outside any rotation group has no substitutes, so only the exact port
        // counts.
        if (!iport_member) {
            if (dsts->count(iport) != 0) return true;
            continue;
        }
        for (const HINF_IPORT_TYPE_INDEX& rotated : iport_rotation->m_iports) {
            if (dsts->count(IPORT(iport.m_element, rotated.m_port_type, rotated.m_port_index)) != 0) return true;
        }
    }
    return false;
}

// The answer is true for every port absent from the set, including one the device does not have.
bool HSSI_DEVICE_INFO::iport_lacks_route_info(const IPORT& iport) const {
    return m_iports_with_route_info.count(iport) == 0;
}

bool HSSI_DEVICE_INFO::oport_lacks_route_info(const OPORT& oport) const {
    return m_oports_with_route_info.count(oport) == 0;
}

// Tells only that a unique mapping was recorded for the port, not which partner it has.
bool HSSI_DEVICE_INFO::has_unique_oport_mapping(const OPORT& oport) const {
    return m_unique_oport_mappings.count(oport) != 0;
}

bool HSSI_DEVICE_INFO::has_unique_iport_mapping(const IPORT& iport) const {
    return m_unique_iport_mappings.count(iport) != 0;
}

bool HSSI_DEVICE_INFO::is_iport_driven_by_core(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                               uint16_t port_index) const {
    // The element is looked up with find because the method is const and an element without
    // core-driven ports has no entry; that case answers false.
    auto it = m_iports_driven_by_core.find(element);
    return it != m_iports_driven_by_core.end() && it->second.count({static_cast<int32_t>(port_type), port_index}) != 0;
}

bool HSSI_DEVICE_INFO::does_oport_drive_core(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                             uint16_t port_index) const {
    auto it = m_oports_driving_core.find(element);
    // The pairs on the output side hold the interned symbol of the port type, not the enum value,
    // so the type is converted before the lookup. The input side above stores the enum value
    // itself.
    return it != m_oports_driving_core.end() &&
           it->second.count({hssi_oport_type_to_symbol(port_type), port_index}) != 0;
}

bool HSSI_DEVICE_INFO::is_iport_in_logical_bundle(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                  uint16_t port_index) const {
    return m_logical_bundle_iports.count(IPORT(element, port_type, port_index)) != 0;
}

bool HSSI_DEVICE_INFO::is_oport_in_logical_bundle(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                  uint16_t port_index) const {
    return m_logical_bundle_oports.count(OPORT(element, port_type, port_index)) != 0;
}

bool HSSI_DEVICE_INFO::is_te_test_atom_iport_driven_by_oport(const OPORT& oport, const IPORT& iport) const {
    // Exact pairs only: rotation groups are not consulted for the test element's ports.
    const std::set<OPORT>* srcs = find_te_test_atom_iport_src_oport_set(iport);
    return srcs != nullptr && srcs->count(oport) != 0;
}

bool HSSI_DEVICE_INFO::does_te_test_atom_oport_drive_iport(const OPORT& oport, const IPORT& iport) const {
    // This test does not look at iport: once the output port reaches the IO, the answer is true
    // whichever input port was asked about.
    if (does_te_test_atom_oport_reach_io(oport.m_element, oport.m_port_type, oport.m_port_index)) return true;
    auto it = m_te_test_atom_oport_dst_iport_set_map.find(oport);
    return it != m_te_test_atom_oport_dst_iport_set_map.end() && it->second.count(iport) != 0;
}

// By value: the unmapped answer is the argument itself, which may be a temporary of the caller.
HSSI_DEVICE_INFO::IPORT HSSI_DEVICE_INFO::get_shared_iport_representative(const IPORT& iport) const {
    auto shared_iport_info_set_iter = m_shared_iport_info_map.find(iport);
    if (shared_iport_info_set_iter == m_shared_iport_info_map.end()) return iport;
    // The stored sets grow from groups of at least two ports, so begin() can be dereferenced.
    HSSI_ASSERT(!(shared_iport_info_set_iter->second->empty()));
    // The smallest member stands for the set, so ports that map to the same set get the same
    // answer. In a set ordered A, B, C, asking for B or C gives A, and asking for A gives A
    // itself.
    return *shared_iport_info_set_iter->second->begin();
}
