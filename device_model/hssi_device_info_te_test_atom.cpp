// The port maps of the test element TE_TEST_ATOM, whose placement blocks stand for other
// elements: every key is the mapped element, so that a test block's ports answer as the
// element they stand for.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_info_port_side.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"

#include <optional>
#include <tuple>

namespace {

// The dumps of the completed maps, by direction: [FANIN].
struct TE_TEST_ATOM_MAP_DUMP {
    const char* show_switch;
    const char* header;
};
constexpr TE_TEST_ATOM_MAP_DUMP TE_TEST_ATOM_MAP_DUMPS[2] = {
    {"hssi_device_info_show_te_test_atom_oport_dst_iport_set",
     "TE_TEST_ATOM source output port type to destination input port type mapping:"},
    {"hssi_device_info_show_te_test_atom_iport_src_oport_set",
     "TE_TEST_ATOM destination input port type to source output port type mapping:"},
};

// Each switch is read once per process.
template <bool FANIN> bool show_te_test_atom_map() {
    static const bool on = cfg_is_on(TE_TEST_ATOM_MAP_DUMPS[FANIN].show_switch);
    return on;
}

// The port of an I/O buffer that faces a test block: the output buffer's data input and the
// input buffer's data output. Devices with a DCM leave them out of the test element's maps.
bool is_io_buffer_port_to_test_block(const HINF_ELEMENT_IPORT_INFO& iport) {
    return iport.m_element == DEV_ELEMENT_IO_OUTPUT_BUFFER && iport.m_port_type == HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN;
}

bool is_io_buffer_port_to_test_block(const HINF_ELEMENT_OPORT_INFO& oport) {
    return oport.m_element == DEV_ELEMENT_IO_INPUT_BUFFER && oport.m_port_type == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT;
}

// The output port of a pair found by a walk: the port found over fan-ins, the start over fan-outs.
template <bool FANIN, typename START_KEY, typename FOUND_KEY>
const HINF_ELEMENT_OPORT_INFO& output_port_of_pair(const START_KEY& start, const FOUND_KEY& found) {
    if constexpr (FANIN) {
        return found;
    } else {
        return start;
    }
}

}  // namespace

bool HSSI_DEVICE_INFO::io_to_te_test_atom_filtered() const {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    return basic_info != nullptr && basic_info->get_element_by_enum(DEV_ELEMENT_DCM) != nullptr &&
           !m_enable_io_to_te_test_atom;
}

bool HSSI_DEVICE_INFO::does_te_test_atom_oport_reach_io(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                        uint16_t port_index) const {
    auto it = m_te_test_atom_oports_reaching_io.find(element);
    return it != m_te_test_atom_oports_reaching_io.end() &&
           it->second.count({hssi_oport_type_to_symbol(port_type), port_index}) != 0;
}

void HSSI_DEVICE_INFO::build_te_test_atom_oports_reaching_io(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports) {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const DEV_DIE_INFO* die_info = get_die_info();
    if (basic_info != nullptr && die_info != nullptr) {
        // Every IO RE must be a graph node: the registration covers HSSI_RE_TYPE_IO through the
        // device data's sections, so a missing node means broken device data.
        for (const DEV_ELEMENT_DESC* desc : basic_info->get_element_descs()) {
            if (!desc->is_valid_bool_enum(HSSI_ELEMENT_BOOL_RE_TYPE) || !desc->get_bool_data(HSSI_ELEMENT_BOOL_RE_TYPE))
                continue;
            if (!desc->is_valid_int_enum(HSSI_ELEMENT_INT_RE_TYPE) ||
                desc->get_int_data(HSSI_ELEMENT_INT_RE_TYPE) != HSSI_RE_TYPE_IO)
                continue;
            for (DEV_GLOBAL_ID gid : die_info->get_global_ids(desc)) {
                if (gid != DEV_ILLEGAL_GLOBAL_ID) m_routing_graph.add_flags_by_gid(gid, HSSI_ROUTING_GRAPH::IO_RE);
            }
        }
    }

    auto keys_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        return std::make_tuple(element, hssi_mapped_block_element(die_info, element, r.m_block_gid), r.m_port_type,
                               r.m_port_index);
    };
    std::optional<HSSI_PORT_GROUP_WALK> own_walk;
    HSSI_PORT_GROUP_WALK& walk = port_group_walk(own_walk);
    std::vector<DEV_GLOBAL_ID> gids;
    hssi_for_each_port_group(
        sorted_oports,
        [&](const HSSI_PORT_RE_INFO& r) {
            const auto keys = keys_of(r);
            return std::get<0>(keys) != std::get<1>(keys);
        },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return keys_of(a) == keys_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res<false>(sorted_oports, begin, end, HSSI_ROUTING_GRAPH::IO_RE, walk, gids);
            if (gids.empty()) return;
            const HSSI_PORT_RE_INFO& first = sorted_oports[begin];
            m_te_test_atom_oports_reaching_io[std::get<1>(keys_of(first))].insert(
                {first.m_port_type, first.m_port_index});
        });
}

// The maps of the test blocks' own ports: from each port of a test block, keyed by the element
// the block stands for, to the ports it reaches in the direction of the walk, each under the
// element its block stands for.
template <bool FANIN>
void HSSI_DEVICE_INFO::build_te_test_atom_port_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_records) {
    using START = PORT_SIDE<FANIN>;
    using REACHED = PORT_SIDE<!FANIN>;
    const bool filtered = io_to_te_test_atom_filtered();
    auto& map = START::te_test_atom_port_set_map(*this);
    map.clear();
    const DEV_DIE_INFO* die_info = get_die_info();
    auto mapped_key_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        return START::key_of(hssi_mapped_block_element(die_info, element, r.m_block_gid), r);
    };
    std::optional<HSSI_PORT_GROUP_WALK> own_walk;
    HSSI_PORT_GROUP_WALK& walk = port_group_walk(own_walk);
    std::vector<DEV_GLOBAL_ID> gids;
    hssi_for_each_port_group(
        sorted_records,
        [&](const HSSI_PORT_RE_INFO& r) {
            return hssi_element_enum_of_gid(die_info, r.m_block_gid) == DEV_ELEMENT_TE_TEST_ATOM;
        },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return mapped_key_of(a) == mapped_key_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res<FANIN>(sorted_records, begin, end, REACHED::RE_FLAG, walk, gids);
            if (gids.empty()) return;
            const typename START::KEY key = mapped_key_of(sorted_records[begin]);
            auto& partners = map[key];
            for (DEV_GLOBAL_ID gid : gids) {
                const HSSI_PORT_RE_INFO* record = find_port_re_info<!FANIN>(gid);
                if (record == nullptr) continue;
                const DEV_ELEMENT_ENUM e = hssi_element_enum_of_gid(die_info, record->m_block_gid);
                const typename REACHED::KEY partner =
                    REACHED::key_of(hssi_mapped_block_element(die_info, e, record->m_block_gid), *record);
                // A pair whose output port reaches an I/O RE keeps only partners of transceiver blocks.
                const OPORT& oport = output_port_of_pair<FANIN>(key, partner);
                if (does_te_test_atom_oport_reach_io(oport.m_element, oport.m_port_type, oport.m_port_index) &&
                    m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(e) == 0) {
                    continue;
                }
                if (filtered && is_io_buffer_port_to_test_block(partner)) continue;
                partners.insert(partner);
            }
        });
}

void HSSI_DEVICE_INFO::build_te_test_atom_oport_dst_iport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports) {
    build_te_test_atom_port_map<false>(sorted_oports);
}

void HSSI_DEVICE_INFO::build_te_test_atom_iport_src_oport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports) {
    build_te_test_atom_port_map<true>(sorted_iports);
}

// Adds every pair of the map of one side to the map of the other side, then dumps the first map.
template <bool FANIN> void HSSI_DEVICE_INFO::complete_te_test_atom_port_map() {
    using START = PORT_SIDE<FANIN>;
    using REACHED = PORT_SIDE<!FANIN>;
    const auto& map = START::te_test_atom_port_set_map(*this);
    auto& other_map = REACHED::te_test_atom_port_set_map(*this);
    for (const auto& [key, partners] : map) {
        for (const auto& partner : partners) other_map[partner].insert(key);
    }
    if (!show_te_test_atom_map<FANIN>()) return;
    hssi_debug_trace(TE_TEST_ATOM_MAP_DUMPS[FANIN].header);
    for (const auto& [key, partners] : map) {
        for (const auto& partner : partners) {
            // The source-side dump leaves out sources without an element.
            if (FANIN && partner.m_element == DEV_ELEMENT_NONE) continue;
            hssi_debug_trace("  (%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(key.m_element),
                             START::key_type_name(key), int{key.m_port_index},
                             hssi_debug_element_name(partner.m_element), REACHED::key_type_name(partner),
                             int{partner.m_port_index});
        }
    }
}

// The output ports' map first: its dump shows it before the pairs only the input-port pass found.
void HSSI_DEVICE_INFO::complete_te_test_atom_port_maps() {
    complete_te_test_atom_port_map<false>();
    complete_te_test_atom_port_map<true>();
}
