// The two sides of the port model of HSSI_DEVICE_INFO: input ports and output ports. A pass
// that walks the routing graph in one direction starts at the ports of one side and finds
// those of the other (fan-in walks start at input ports and find the output ports driving
// them; fan-out walks the other way round), so each mirrored pass is written once over
// PORT_SIDE<FANIN> (where it starts) and PORT_SIDE<!FANIN> (what it finds), the way the
// routing graph's walks take their direction. Only the device information's own sources
// include this header.
#pragma once

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_group_walk.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Input ports. An input record holds its DB_INPUT_PORT_TYPE as it is.
template <> struct HSSI_DEVICE_INFO::PORT_SIDE<true> {
    using KEY = IPORT;
    // Element -> {port type, index}: the ports of the side the core fabric reaches.
    using CORE_PAIR = std::pair<int32_t, uint16_t>;
    static constexpr uint32_t RE_FLAG = HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE;

    static KEY key_of(DEV_ELEMENT_ENUM element, const HSSI_PORT_RE_INFO& record) {
        return KEY(element, static_cast<DB_INPUT_PORT_TYPE>(record.m_port_type), record.m_port_index);
    }
    static CORE_PAIR core_pair_of(const HSSI_PORT_RE_INFO& record) {
        return {static_cast<int32_t>(record.m_port_type), record.m_port_index};
    }
    static std::string record_type_name(const HSSI_PORT_RE_INFO& record) {
        return hssi_debug_iport_type_name(static_cast<DB_INPUT_PORT_TYPE>(record.m_port_type));
    }
    static std::string key_type_name(const KEY& key) { return hssi_debug_iport_type_name(key.m_port_type); }
    static std::string core_pair_type_name(const CORE_PAIR& pair) {
        return hssi_debug_iport_type_name(static_cast<DB_INPUT_PORT_TYPE>(pair.first));
    }

    template <typename INFO> static auto& records(INFO& info) { return info.m_iport_re_info_array; }
    // The port's set of partner ports (its sources), and the same for the test element's ports.
    template <typename INFO> static auto& port_set_map(INFO& info) { return info.m_iport_src_oport_set_map; }
    template <typename INFO> static auto& te_test_atom_port_set_map(INFO& info) {
        return info.m_te_test_atom_iport_src_oport_set_map;
    }
    template <typename INFO> static auto& core_ports(INFO& info) { return info.m_iports_driven_by_core; }
    template <typename INFO> static auto& logical_bundle_ports(INFO& info) { return info.m_logical_bundle_iports; }
    template <typename INFO> static auto& dcm_ports(INFO& info) { return info.m_iports_from_dcm; }
    template <typename INFO> static auto& te_test_atom_dcm_ports(INFO& info) {
        return info.m_te_test_atom_iports_from_dcm;
    }
    // The boundary nodes the "reachable by any port" tags of the side seed from besides the ports.
    static constexpr uint32_t BOUNDARY_SEED_FLAG = HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT;
};

// Output ports. An output record holds the interned symbol of its DB_OUTPUT_PORT_TYPE.
template <> struct HSSI_DEVICE_INFO::PORT_SIDE<false> {
    using KEY = OPORT;
    using CORE_PAIR = std::pair<uint32_t, uint16_t>;
    static constexpr uint32_t RE_FLAG = HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE;

    static KEY key_of(DEV_ELEMENT_ENUM element, const HSSI_PORT_RE_INFO& record) {
        return KEY(element, hssi_oport_symbol_to_type(record.m_port_type), record.m_port_index);
    }
    static CORE_PAIR core_pair_of(const HSSI_PORT_RE_INFO& record) { return {record.m_port_type, record.m_port_index}; }
    static std::string record_type_name(const HSSI_PORT_RE_INFO& record) {
        return hssi_debug_oport_symbol_name(record.m_port_type);
    }
    static std::string key_type_name(const KEY& key) { return hssi_debug_oport_type_name(key.m_port_type); }
    static std::string core_pair_type_name(const CORE_PAIR& pair) { return hssi_debug_oport_symbol_name(pair.first); }

    template <typename INFO> static auto& records(INFO& info) { return info.m_oport_re_info_array; }
    // The port's set of partner ports (its destinations), and the same for the test element's ports.
    template <typename INFO> static auto& port_set_map(INFO& info) { return info.m_oport_dst_iport_set_map; }
    template <typename INFO> static auto& te_test_atom_port_set_map(INFO& info) {
        return info.m_te_test_atom_oport_dst_iport_set_map;
    }
    template <typename INFO> static auto& core_ports(INFO& info) { return info.m_oports_driving_core; }
    template <typename INFO> static auto& logical_bundle_ports(INFO& info) { return info.m_logical_bundle_oports; }
    template <typename INFO> static auto& dcm_ports(INFO& info) { return info.m_oports_to_dcm; }
    template <typename INFO> static auto& te_test_atom_dcm_ports(INFO& info) {
        return info.m_te_test_atom_oports_to_dcm;
    }
    static constexpr uint32_t BOUNDARY_SEED_FLAG = HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT;
};

template <bool INPUT> const HSSI_PORT_RE_INFO* HSSI_DEVICE_INFO::find_port_re_info(uint32_t re_gid) const {
    const std::vector<HSSI_PORT_RE_INFO>& records = PORT_SIDE<INPUT>::records(*this);
    auto it = std::lower_bound(records.begin(), records.end(), re_gid,
                               [](const HSSI_PORT_RE_INFO& record, uint32_t gid) { return record.m_re_gid < gid; });
    return it != records.end() && it->m_re_gid == re_gid ? &*it : nullptr;
}

template <bool INPUT> auto HSSI_DEVICE_INFO::port_key_of(const HSSI_PORT_RE_INFO& record) const {
    return PORT_SIDE<INPUT>::key_of(hssi_element_enum_of_gid(get_die_info(), record.m_block_gid), record);
}

template <bool FANIN>
void HSSI_DEVICE_INFO::collect_group_res(const std::vector<HSSI_PORT_RE_INFO>& records, size_t begin, size_t end,
                                         uint32_t collect_bits, HSSI_PORT_GROUP_WALK& walk,
                                         std::vector<DEV_GLOBAL_ID>& gids) const {
    std::vector<DEV_GLOBAL_ID> seeds;
    seeds.reserve(end - begin);
    for (size_t k = begin; k < end; ++k) seeds.push_back(records[k].m_re_gid);
    walk.collect<FANIN>(seeds, collect_bits, &gids);
}
