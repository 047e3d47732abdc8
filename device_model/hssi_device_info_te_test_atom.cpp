// The port maps of the test element TE_TEST_ATOM, whose placement blocks stand for other
// elements: every key is the mapped element, so that a test block's ports answer as the
// element they stand for.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"

#include <tuple>

namespace {

bool show_te_test_atom_oport_dst_iport_set() {
    static const bool on = cfg_is_on("hssi_device_info_show_te_test_atom_oport_dst_iport_set");
    return on;
}

bool show_te_test_atom_iport_src_oport_set() {
    static const bool on = cfg_is_on("hssi_device_info_show_te_test_atom_iport_src_oport_set");
    return on;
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
        // Every IO RE must be a graph node: the registration covers RE type 8 through the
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
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    std::vector<DEV_GLOBAL_ID> gids;
    hssi_for_each_port_group(
        sorted_oports,
        [&](const HSSI_PORT_RE_INFO& r) {
            const auto keys = keys_of(r);
            return std::get<0>(keys) != std::get<1>(keys);
        },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return keys_of(a) == keys_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res(sorted_oports, begin, end, true, HSSI_ROUTING_GRAPH::IO_RE, visited, gids);
            if (gids.empty()) return;
            const HSSI_PORT_RE_INFO& first = sorted_oports[begin];
            m_te_test_atom_oports_reaching_io[std::get<1>(keys_of(first))].insert(
                {first.m_port_type, first.m_port_index});
        });
}

void HSSI_DEVICE_INFO::build_te_test_atom_oport_dst_iport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports) {
    const bool filtered = io_to_te_test_atom_filtered();
    m_te_test_atom_oport_dst_iport_set_map.clear();
    const DEV_DIE_INFO* die_info = get_die_info();
    auto mapped_key_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        return OPORT(hssi_mapped_block_element(die_info, element, r.m_block_gid),
                     hssi_oport_symbol_to_type(r.m_port_type), r.m_port_index);
    };
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    std::vector<DEV_GLOBAL_ID> gids;
    hssi_for_each_port_group(
        sorted_oports,
        [&](const HSSI_PORT_RE_INFO& r) {
            return hssi_element_enum_of_gid(die_info, r.m_block_gid) == DEV_ELEMENT_TE_TEST_ATOM;
        },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return mapped_key_of(a) == mapped_key_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res(sorted_oports, begin, end, true, HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE, visited, gids);
            if (gids.empty()) return;
            const OPORT key = mapped_key_of(sorted_oports[begin]);
            const bool reach = does_te_test_atom_oport_reach_io(key.m_element, key.m_port_type, key.m_port_index);
            std::set<IPORT>& dsts = m_te_test_atom_oport_dst_iport_set_map[key];
            for (DEV_GLOBAL_ID gid : gids) {
                const HSSI_PORT_RE_INFO* record = find_iport_re_info(gid);
                if (record == nullptr) continue;
                const DEV_ELEMENT_ENUM e = hssi_element_enum_of_gid(die_info, record->m_block_gid);
                const DEV_ELEMENT_ENUM m = hssi_mapped_block_element(die_info, e, record->m_block_gid);
                const auto type = static_cast<DB_INPUT_PORT_TYPE>(record->m_port_type);
                if (reach && m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(e) == 0) continue;
                if (filtered && m == DEV_ELEMENT_IO_OUTPUT_BUFFER && type == HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN)
                    continue;
                dsts.insert(IPORT(m, type, record->m_port_index));
            }
        });
}

void HSSI_DEVICE_INFO::build_te_test_atom_iport_src_oport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports) {
    const bool filtered = io_to_te_test_atom_filtered();
    m_te_test_atom_iport_src_oport_set_map.clear();
    const DEV_DIE_INFO* die_info = get_die_info();
    auto mapped_key_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        return IPORT(hssi_mapped_block_element(die_info, element, r.m_block_gid),
                     static_cast<DB_INPUT_PORT_TYPE>(r.m_port_type), r.m_port_index);
    };
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    std::vector<DEV_GLOBAL_ID> gids;
    hssi_for_each_port_group(
        sorted_iports,
        [&](const HSSI_PORT_RE_INFO& r) {
            return hssi_element_enum_of_gid(die_info, r.m_block_gid) == DEV_ELEMENT_TE_TEST_ATOM;
        },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return mapped_key_of(a) == mapped_key_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res(sorted_iports, begin, end, false, HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE, visited, gids);
            if (gids.empty()) return;
            std::set<OPORT>& srcs = m_te_test_atom_iport_src_oport_set_map[mapped_key_of(sorted_iports[begin])];
            for (DEV_GLOBAL_ID gid : gids) {
                const HSSI_PORT_RE_INFO* record = find_oport_re_info(gid);
                if (record == nullptr) continue;
                const DEV_ELEMENT_ENUM e = hssi_element_enum_of_gid(die_info, record->m_block_gid);
                const DEV_ELEMENT_ENUM m = hssi_mapped_block_element(die_info, e, record->m_block_gid);
                const DB_OUTPUT_PORT_TYPE type = hssi_oport_symbol_to_type(record->m_port_type);
                if (does_te_test_atom_oport_reach_io(m, type, record->m_port_index) &&
                    m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(e) == 0) {
                    continue;
                }
                if (filtered && m == DEV_ELEMENT_IO_INPUT_BUFFER && type == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT)
                    continue;
                srcs.insert(OPORT(m, type, record->m_port_index));
            }
        });
}

void HSSI_DEVICE_INFO::complete_te_test_atom_port_maps() {
    for (const auto& [o, dsts] : m_te_test_atom_oport_dst_iport_set_map) {
        for (const IPORT& i : dsts) m_te_test_atom_iport_src_oport_set_map[i].insert(o);
    }
    if (show_te_test_atom_oport_dst_iport_set()) {
        hssi_debug_trace("TE_TEST_ATOM source output port type to destination input port type mapping:");
        for (const auto& [o, dsts] : m_te_test_atom_oport_dst_iport_set_map) {
            for (const IPORT& i : dsts) {
                hssi_debug_trace("  (%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(o.m_element),
                                 hssi_debug_oport_type_name(o.m_port_type), int{o.m_port_index},
                                 hssi_debug_element_name(i.m_element), hssi_debug_iport_type_name(i.m_port_type),
                                 int{i.m_port_index});
            }
        }
    }

    for (const auto& [i, srcs] : m_te_test_atom_iport_src_oport_set_map) {
        for (const OPORT& o : srcs) m_te_test_atom_oport_dst_iport_set_map[o].insert(i);
    }
    if (show_te_test_atom_iport_src_oport_set()) {
        hssi_debug_trace("TE_TEST_ATOM destination input port type to source output port type mapping:");
        for (const auto& [i, srcs] : m_te_test_atom_iport_src_oport_set_map) {
            for (const OPORT& o : srcs) {
                if (o.m_element == 0) continue;
                hssi_debug_trace("  (%s, %s, %d) -> (%s, %s, %d)", hssi_debug_element_name(i.m_element),
                                 hssi_debug_iport_type_name(i.m_port_type), int{i.m_port_index},
                                 hssi_debug_element_name(o.m_element), hssi_debug_oport_type_name(o.m_port_type),
                                 int{o.m_port_index});
            }
        }
    }
}
