/*
 * Keeps one device description per family in a process-wide registry and builds HINF_DEVICE_DATA
 * objects from it. An object takes its own copy of a description, lays arrays over the copy's
 * vectors and indexes the rotation groups by port; its queries then answer from that copy. A
 * family must be registered before the object is created, since later registrations do not reach
 * it. The two free element tests read the registry itself at each call.
 */
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"

#include <map>

namespace {

// A static inside the function is built on first use, so registrations made during static
// initialization find the map ready.
std::map<DEV_FAMILY_ENUM, HINF_DEVICE_DATA_DESC>& registry() {
    static std::map<DEV_FAMILY_ENUM, HINF_DEVICE_DATA_DESC> families;
    return families;
}

// The array takes just the vector's size and data pointer, so the vector must outlive it and must
// not grow or be reassigned.
template <typename T> HINF_CONST_ARRAY<T> array_over(const std::vector<T>& v) {
    return HINF_CONST_ARRAY<T>(static_cast<int>(v.size()), v.data());
}

HINF_CLUSTER_RECORD record_of(const HINF_CLUSTER_DESC& desc) {
    return HINF_CLUSTER_RECORD{desc.m_cluster_type, array_over(desc.m_connections)};
}

}  // namespace

// The loops read m_desc and not the parameter, which has been moved from and dies with the
// constructor. The arrays made here point into m_desc, so changing its vectors later would leave
// them dangling.
HINF_DEVICE_DATA::HINF_DEVICE_DATA(HINF_DEVICE_DATA_DESC desc) : m_desc(std::move(desc)) {
    for (const HINF_SECTION_DESC& section : m_desc.m_sections) {
        m_section_infos.push_back(
            HINF_SECTION_INFO{section.m_section, array_over(section.m_elements), array_over(section.m_re_types)});
    }
    const HINF_CORE_INTERFACE_DESC& core = m_desc.m_core_interface;
    m_core_interface_info = HINF_CORE_INTERFACE_INFO{
        array_over(core.m_re_types), array_over(core.m_elements), array_over(core.m_additional_elements),
        array_over(core.m_no_fanout_core_elements), array_over(core.m_interface_names)};
    for (const HINF_CLUSTER_DESC& cluster : m_desc.m_clusters) {
        m_clusters.push_back(record_of(cluster));
    }
    for (const HINF_CLUSTER_DESC& cluster : m_desc.m_additional_clusters) {
        m_additional_clusters.push_back(record_of(cluster));
    }
    // Static because the arrays laid over its vectors stay in use after the constructor returns.
    static const HINF_IPORT_ROTATION_SELECT_DESC no_select;
    for (const HINF_IPORT_ROTATION_DESC& rotation : m_desc.m_iport_rotations) {
        // Selects belong to groups by position, and the size before the push is this group's
        // position. With three groups and two selects, group 2 is past the end and takes
        // no_select.
        const size_t group = m_iport_rotations.size();
        const HINF_IPORT_ROTATION_SELECT_DESC& select =
            group < m_desc.m_iport_rotation_selects.size() ? m_desc.m_iport_rotation_selects[group] : no_select;
        for (const HINF_IPORT_TYPE_INDEX& member : rotation.m_iports) {
            // A port listed by two groups belongs to the first.
            m_iport_rotation_index.emplace(PORT_KEY(rotation.m_element, member.m_port_type, member.m_port_index),
                                           m_iport_rotations.size());
        }
        // Pushed only after the ports are indexed, because the index entries use the size before
        // the push as this group's position.
        m_iport_rotations.push_back(
            HINF_IPORT_ROTATION_INFO{rotation.m_element, array_over(rotation.m_iports), rotation.m_designated_port,
                                     array_over(select.m_enum_values), array_over(select.m_parameters)});
    }
    static const std::vector<HINF_OPORT_ROTATION_PARAMETER> no_parameters;
    for (const HINF_OPORT_ROTATION_DESC& rotation : m_desc.m_oport_rotations) {
        const size_t group = m_oport_rotations.size();
        const std::vector<HINF_OPORT_ROTATION_PARAMETER>& parameters = group < m_desc.m_oport_rotation_parameters.size()
                                                                           ? m_desc.m_oport_rotation_parameters[group]
                                                                           : no_parameters;
        // Here each member names its own element, so one group can span several elements, while an
        // input group has a single one. emplace keeps an existing key: an output listed in groups
        // 0 and 2 stays with group 0.
        for (const HINF_ELEMENT_OPORT_INFO& oport : rotation.m_oports) {
            m_oport_rotation_index.emplace(PORT_KEY(oport.m_element, oport.m_port_type, oport.m_port_index),
                                           m_oport_rotations.size());
        }
        m_oport_rotations.push_back(
            HINF_OPORT_ROTATION_INFO{rotation.m_cluster_type, array_over(rotation.m_oports), array_over(parameters)});
    }
    for (const HINF_SYMBOLIC_IPORT_ROTATION_DESC& rotation : m_desc.m_symbolic_iport_rotations) {
        m_symbolic_iport_rotations.push_back(HINF_SYMBOLIC_IPORT_ROTATION_INFO{
            rotation.m_element, array_over(rotation.m_iports), array_over(rotation.m_parameters)});
    }
}

bool HINF_DEVICE_DATA::is_excluded_connection(const std::string& src_element, const std::string& dst_element,
                                              const std::string& dst_iport_type) const {
    // The three names form one key in this order, so swapping source and destination asks about
    // another connection.
    return m_desc.m_excluded_connections.count(std::make_tuple(src_element, dst_element, dst_iport_type)) != 0;
}

// Searches the main clusters alone; a type listed just among the additional clusters gives null.
// When a type occurs twice, the first record is returned.
const HINF_CLUSTER_RECORD* HINF_DEVICE_DATA::find_cluster_info(HINF_CLUSTER_TYPE_ENUM cluster_type) const {
    for (const HINF_CLUSTER_RECORD& record : m_clusters) {
        if (record.m_cluster_type == cluster_type) {
            return &record;
        }
    }
    return nullptr;
}

const HINF_IPORT_ROTATION_INFO* HINF_DEVICE_DATA::find_iport_rotation_info(DEV_ELEMENT_ENUM element,
                                                                           DB_INPUT_PORT_TYPE port_type,
                                                                           uint16_t port_index) const {
    auto it = m_iport_rotation_index.find(PORT_KEY(element, port_type, port_index));
    // The index holds positions rather than pointers, since the vector could move its records
    // while it grew. The result points into this object and must not be used after the object is
    // destroyed.
    return it == m_iport_rotation_index.end() ? nullptr : &m_iport_rotations[it->second];
}

const HINF_OPORT_ROTATION_INFO* HINF_DEVICE_DATA::find_oport_rotation_info(DEV_ELEMENT_ENUM element,
                                                                           DB_OUTPUT_PORT_TYPE port_type,
                                                                           uint16_t port_index) const {
    auto it = m_oport_rotation_index.find(PORT_KEY(element, port_type, port_index));
    return it == m_oport_rotation_index.end() ? nullptr : &m_oport_rotations[it->second];
}

// The port is a member of the group it is found in, so it is added along with the others. A port
// in no group adds nothing, not even itself.
void HINF_DEVICE_DATA::add_rotated_iports(const HINF_ELEMENT_IPORT_INFO& iport, IPORT_SET& out) const {
    const HINF_IPORT_ROTATION_INFO* info =
        find_iport_rotation_info(iport.m_element, iport.m_port_type, iport.m_port_index);
    if (info == nullptr) {
        return;
    }
    for (const HINF_IPORT_TYPE_INDEX& member : info->m_iports) {
        out.insert(HINF_ELEMENT_IPORT_INFO(info->m_element, member.m_port_type, member.m_port_index));
    }
}

// Nothing is cleared first, so several calls can gather their ports in one set.
void HINF_DEVICE_DATA::add_rotated_iports(const IPORT_SET& iports, IPORT_SET& out) const {
    for (const HINF_ELEMENT_IPORT_INFO& iport : iports) {
        add_rotated_iports(iport, out);
    }
}

bool HINF_DEVICE_DATA::get_crossbar_infos(DEV_ELEMENT_ENUM element, HINF_CONST_ARRAY<HINF_CROSSBAR_INFO>* out) const {
    auto it = m_desc.m_crossbars.find(element);
    HINF_CONST_ARRAY<HINF_CROSSBAR_INFO> infos;
    if (it != m_desc.m_crossbars.end()) {
        infos = array_over(it->second);
    }
    // Written even when the element has no crossbars, so the caller's array never keeps an older
    // result. A null out asks only whether there are some; an entry with an empty list counts as
    // none.
    if (out != nullptr) {
        *out = infos;
    }
    return !infos.empty();
}

// The first matching pair wins, and its output lies on the same element as the input. Unlike
// get_crossbar_infos, this leaves out untouched when nothing matches; out may be null for a plain
// test.
bool HINF_DEVICE_DATA::find_paired_oport(const HINF_ELEMENT_IPORT_INFO& iport, HINF_ELEMENT_OPORT_INFO* out) const {
    for (const HINF_PORT_PAIR_INFO& pair : m_desc.m_port_pairs) {
        if (pair.m_element == iport.m_element && pair.m_iport_type == iport.m_port_type &&
            pair.m_iport_index == iport.m_port_index) {
            if (out != nullptr) {
                *out = HINF_ELEMENT_OPORT_INFO(pair.m_element, pair.m_oport_type, pair.m_oport_index);
            }
            return true;
        }
    }
    return false;
}

// A part without an entry of its own takes the description's default tile name.
std::string HINF_DEVICE_DATA::get_part_tile_name(DEV_PART_ENUM part) const {
    auto it = m_desc.m_part_tile_names.find(part);
    return it == m_desc.m_part_tile_names.end() ? m_desc.m_default_tile_name : it->second;
}

// This overload looks up a separate list by atom type and parameter; it does not use the port
// index built in the constructor.
const HINF_PARAM_IPORT_ROTATION_INFO* HINF_DEVICE_DATA::find_iport_rotation_info(CDB_ATOM_TYPE atom_type,
                                                                                 CGA_ENUM_DATA_ENUM parameter) const {
    for (const HINF_PARAM_IPORT_ROTATION_INFO& info : m_desc.m_param_iport_rotations) {
        if (info.m_atom_type == atom_type && info.m_parameter == parameter) return &info;
    }
    return nullptr;
}

// Answers for this object's description alone, where hinf_is_hssi_tile asks about all registered
// families.
bool HINF_DEVICE_DATA::is_tile_element(DEV_ELEMENT_ENUM element) const {
    for (DEV_ELEMENT_ENUM tile : m_desc.m_tile_element_types) {
        if (tile == element) {
            return true;
        }
    }
    return false;
}

// The registration (hinf_device_data_testing.h) stays beside the registry.
void hinf_device_data_register(DEV_FAMILY_ENUM family, const HINF_DEVICE_DATA_DESC& desc) { registry()[family] = desc; }

// The user family's description is preferred and the base family's is the fallback. With neither
// registered, the caller still gets an object, built without a description, and not null. The
// caller owns the result and gives it back through hinf_device_data_destroy.
HINF_DEVICE_DATA* hinf_device_data_create(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family, bool full) {
    (void)full;  // the stand-in always has the whole device data
    auto& families = registry();
    auto it = families.find(user_family);
    if (it == families.end()) {
        it = families.find(base_family);
    }
    return it == families.end() ? new HINF_DEVICE_DATA() : new HINF_DEVICE_DATA(it->second);
}

void hinf_device_data_destroy(HINF_DEVICE_DATA* data) { delete data; }

// No family is passed, so an element that is a tile in one registered family counts as a tile for
// all. Before the first registration the answer is false.
bool hinf_is_hssi_tile(DEV_ELEMENT_ENUM element) {
    for (const auto& [family, desc] : registry()) {
        for (DEV_ELEMENT_ENUM tile : desc.m_tile_element_types) {
            if (tile == element) return true;
        }
    }
    return false;
}

// Works across families like hinf_is_hssi_tile, but over the core fabric lists, so its answer also
// depends on what has been registered by the time of the call.
bool hinf_is_core_fabric_element(DEV_ELEMENT_ENUM element) {
    for (const auto& [family, desc] : registry()) {
        for (DEV_ELEMENT_ENUM core : desc.m_core_fabric_elements) {
            if (core == element) return true;
        }
    }
    return false;
}
