// The port model of HSSI_DEVICE_INFO: the port RE records, the port-to-port maps, the ports
// driven by and driving the core fabric, the logical port bundles and the DCM port sets.
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_info_port_side.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_routing_graph_visited_set.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/fpp/pcc_translator.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <type_traits>

namespace {

constexpr uint32_t CORE_FABRIC_BIT = HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC);
constexpr uint32_t HSSI_SECTION_BIT = HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_TRANSCEIVER);

// Sorts records by RE gid and keeps one record per gid.
void reduce_to_one_record_per_gid(std::vector<HSSI_PORT_RE_INFO>& records) {
    // std::unique removes only neighbours that are equal, so the sort has to come first. Records
    // with gids 7, 3, 7 become 3, 7. Block, port type and index are not compared, so one record
    // stands for a gid even if these differ.
    std::sort(records.begin(), records.end(),
              [](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return a.m_re_gid < b.m_re_gid; });
    auto last = std::unique(records.begin(), records.end(), [](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) {
        return a.m_re_gid == b.m_re_gid;
    });
    records.erase(last, records.end());
    records.shrink_to_fit();
}

bool show_port_with_route_info() {
    static const bool on = cfg_is_on("hssi_device_info_show_port_with_route_info");
    return on;
}

// What the dumps of the mirrored passes print, by direction: [FANIN].
struct PORT_SET_MAP_DUMP {
    const char* show_switch;
    const char* header;
    const char* key_line;
    const char* member_line;
};
// A bool indexes the table: false is entry 0, output ports followed over fan-outs, and true is
// entry 1, input ports followed over fan-ins. The same convention holds for the FANIN argument of
// the templates below.
constexpr PORT_SET_MAP_DUMP PORT_SET_MAP_DUMPS[2] = {
    {"hssi_device_info_show_oport_dst_iport_set", "HSSI Show SRC OPORT -> DST IPORT Set",
     "     SRC OPORT (%s, %s, %d) has following DST IPORTs:", "        |--> (%s, %s, %d)"},
    {"hssi_device_info_show_iport_src_oport_set", "HSSI Show DST IPORT -> SRC OPORT Set:",
     "    DST IPORT (%s, %s, %d) has following SRC OPORT TYPE:", "        |<-- (%s, %s, %d)"},
};

struct CORE_PORTS_DUMP {
    const char* show_switch;
    const char* header;
};
constexpr CORE_PORTS_DUMP CORE_PORTS_DUMPS[2] = {
    {"hssi_device_info_show_oport_drive_to_core", "Output ports drive to core routing elements"},
    {"hssi_device_info_show_iport_driven_by_core", "Input ports driven by core routing elements"},
};

// Each switch is read once per process.
template <bool FANIN> bool show_port_set_map() {
    // Each instantiation has a static of its own, so the two directions are switched
    // independently.
    static const bool on = cfg_is_on(PORT_SET_MAP_DUMPS[FANIN].show_switch);
    return on;
}

template <bool FANIN> bool show_core_ports() {
    static const bool on = cfg_is_on(CORE_PORTS_DUMPS[FANIN].show_switch);
    return on;
}

}  // namespace

DEV_ELEMENT_ENUM hssi_element_enum_of_gid(const DEV_DIE_INFO* die_info, uint32_t gid) {
    // A missing die or a gid without a description gives DEV_ELEMENT_NONE, which callers can
    // compare and sort like any other element.
    const DEV_ELEMENT_DESC* desc = die_info != nullptr ? die_info->get_element_desc(gid) : nullptr;
    return desc != nullptr ? desc->get_element_enum() : DEV_ELEMENT_NONE;
}

DEV_ELEMENT_ENUM hssi_mapped_block_element(const DEV_DIE_INFO* die_info, DEV_ELEMENT_ENUM element, uint32_t block_gid) {
    // Only a test element stands for another element, the one named in its block's die data. Other
    // elements, and test blocks without that entry, map to themselves, so callers may pass any
    // block.
    if (element != DEV_ELEMENT_TE_TEST_ATOM || die_info == nullptr) return element;
    if (!die_info->is_valid_string_enum(block_gid, HSSI_DIE_STRING_MAPPED_ELEMENT)) return element;
    return hssi_element_enum_from_name(die_info->get_string_data(block_gid, HSSI_DIE_STRING_MAPPED_ELEMENT));
}

// ---------------------------------------------------------------------------------------------
// The port order of the sorted copies that the port-map passes walk.

std::vector<HSSI_PORT_RE_INFO> HSSI_DEVICE_INFO::sort_by_port_order(const std::vector<HSSI_PORT_RE_INFO>& records,
                                                                    bool input_records) const {
    // Keys are computed once per record: the element look-ups are not free.
    struct KEYED {
        uint16_t element;
        uint16_t mapped_element;
        uint32_t port_type;
        uint16_t port_index;
        uint32_t re_gid;
        // The index of the source record, used after the sort to copy the whole record in its new
        // place.
        size_t position;
    };
    const DEV_DIE_INFO* die_info = get_die_info();
    std::vector<KEYED> keyed;
    keyed.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const HSSI_PORT_RE_INFO& r = records[i];
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        keyed.push_back({element, hssi_mapped_block_element(die_info, element, r.m_block_gid), r.m_port_type,
                         r.m_port_index, r.m_re_gid, i});
    }
    // The passes below find groups as runs of neighbouring records, so the fields that define a
    // group must come before the RE gid. The gid comes last and fixes the order within a group.
    std::sort(keyed.begin(), keyed.end(), [input_records](const KEYED& a, const KEYED& b) {
        if (a.element != b.element) return a.element < b.element;
        if (a.mapped_element != b.mapped_element) return a.mapped_element < b.mapped_element;
        if (a.port_type != b.port_type) {
            // Input port types compare as signed values, output symbols as unsigned ones.
            return input_records ? static_cast<int32_t>(a.port_type) < static_cast<int32_t>(b.port_type)
                                 : a.port_type < b.port_type;
        }
        if (a.port_index != b.port_index) return a.port_index < b.port_index;
        return a.re_gid < b.re_gid;
    });
    std::vector<HSSI_PORT_RE_INFO> sorted;
    sorted.reserve(records.size());
    for (const KEYED& k : keyed) sorted.push_back(records[k.position]);
    return sorted;
}

// ---------------------------------------------------------------------------------------------
// Port RE records.

void HSSI_DEVICE_INFO::build_port_re_info() {
    for (int section = 0; section < HINF_DEVICE_SECTION_MAX; ++section) {
        for (DEV_ELEMENT_ENUM element : m_section_block_types[static_cast<size_t>(section)]) {
            // Unmodelled elements are left out in every section, so they get neither records nor
            // port flags in the routing graph.
            if (!m_unmodelled_hssi_elements.contains(element)) build_element_port_re_info(element);
        }
    }
    // The reduction waits until all elements have added their records, because different blocks or
    // sections can yield the same RE gid.
    reduce_to_one_record_per_gid(m_iport_re_info_array);
    reduce_to_one_record_per_gid(m_oport_re_info_array);
}

void HSSI_DEVICE_INFO::build_element_port_re_info(DEV_ELEMENT_ENUM block_type) {
    const DEV_DIE_INFO* die_info = get_die_info();
    const DYGR_DIE_INFO* dygr = die_info != nullptr ? die_info->get_dygr_die_info() : nullptr;
    if (dygr == nullptr) return;
    const DYGR_PLACE_INFO* place_info = dygr->get_place_info();
    const DYGR_ROUTE_INFO* route_info = dygr->get_route_info();
    // Only block types of the transceiver section are checked for powered-down quads and enter the
    // sets of ports with route info. Blocks of other sections still get records and graph flags.
    const bool hssi_block_type = m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(block_type) != 0;

    for (DEV_GLOBAL_ID block_gid : place_info->get_place_block_gids(block_type)) {
        // A block in a powered-down quad is passed over before its ports are read, so its REs get
        // no records or flags from it and the later passes do not see its ports.
        if (hssi_block_type && is_gid_disabled(block_gid)) {
            if (cfg_is_on("hssi_debug_msg")) {
                hssi_debug_trace("Skipping build port re info for block of type %s with gid:%u",
                                 hssi_debug_element_name(block_type), block_gid);
            }
            continue;
        }
        const DYGR_PLACE_BLOCK* block = place_info->get_place_block(block_gid);
        const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
            block != nullptr ? block->get_physical_implementation() : nullptr;
        if (implementation == nullptr) continue;

        for (const DYGR_BLK_PORT_INFO* port : implementation->get_port_infos_with_valid_gids_range()) {
            if (!port->matches_wysiwyg_port() || port->get_element_enum() == DEV_ELEMENT_NONE) continue;
            // Width 1 gives no flag and width 2 or more gives BUS_PORT_RE, which is set on the RE
            // of each bit of the port that gets a record.
            const uint32_t bus_flag = port->get_bus_width() >= 2 ? HSSI_ROUTING_GRAPH::BUS_PORT_RE : 0;
            for (const auto& [re_gid, bit] : port->get_valid_gid_range(block_gid, route_info)) {
                // Bits that are not connected through a routing element have no place in the
                // routing graph and are left out one by one; other bits of the same port can still
                // qualify.
                if (port->get_route_type(bit) != HSSI_PORT_ROUTE_TYPE_RE) continue;
                const uint16_t index = static_cast<uint16_t>(bit);
                uint32_t flag = 0;
                if (port->get_type() == DYGR_BLK_PORT_INFO::OUTPUT_PORT) {
                    const auto port_type = static_cast<DB_OUTPUT_PORT_TYPE>(port->get_port_type_index());
                    // Output records hold the port type as a symbol, while input records below
                    // hold the plain type index. This is why sort_by_port_order has to be told
                    // which side it is given. The set of ports with route info uses the enum on
                    // both sides.
                    m_oport_re_info_array.push_back({re_gid, block_gid, hssi_oport_type_to_symbol(port_type), index});
                    if (hssi_block_type) m_oports_with_route_info.insert(OPORT(block_type, port_type, index));
                    flag = HSSI_ROUTING_GRAPH::BLOCK_OPORT_RE;
                } else if (port->get_type() == DYGR_BLK_PORT_INFO::INPUT_PORT) {
                    const auto port_type = static_cast<DB_INPUT_PORT_TYPE>(port->get_port_type_index());
                    m_iport_re_info_array.push_back({re_gid, block_gid, port->get_port_type_index(), index});
                    if (hssi_block_type) m_iports_with_route_info.insert(IPORT(block_type, port_type, index));
                    flag = HSSI_ROUTING_GRAPH::BLOCK_IPORT_RE;
                } else {
                    HSSI_INTERNAL_ERROR("Unknown port type");
                }
                // The flags are added to those the node already has. The passes that build the
                // port maps and DCM sets collect REs by flag, so they must run after this.
                m_routing_graph.add_flags_by_gid(re_gid, flag | bus_flag);
            }
        }
    }

    // The two sets grow over the calls for successive element types, so the dump lists the ports
    // found so far and not just those of this block type.
    if (show_port_with_route_info()) {
        for (const OPORT& o : m_oports_with_route_info) {
            if (o.m_element == DEV_ELEMENT_NONE) continue;
            hssi_debug_trace("OPORT has route info (%s, %s, %d)", hssi_debug_element_name(o.m_element),
                             hssi_debug_oport_type_name(o.m_port_type), int{o.m_port_index});
        }
        for (const IPORT& i : m_iports_with_route_info) {
            if (i.m_element == DEV_ELEMENT_NONE) continue;
            hssi_debug_trace("IPORT has route info (%s, %s, %d)", hssi_debug_element_name(i.m_element),
                             hssi_debug_iport_type_name(i.m_port_type), int{i.m_port_index});
        }
    }
}

const HSSI_PORT_RE_INFO* HSSI_DEVICE_INFO::find_iport_re_info(uint32_t re_gid) const {
    // True selects the input side, and the port maps call the template directly with !FANIN to
    // look up the opposite side. They test the result for null, as a gid may have no record there.
    return find_port_re_info<true>(re_gid);
}

const HSSI_PORT_RE_INFO* HSSI_DEVICE_INFO::find_oport_re_info(uint32_t re_gid) const {
    return find_port_re_info<false>(re_gid);
}

HSSI_DEVICE_INFO::IPORT HSSI_DEVICE_INFO::iport_key_of(const HSSI_PORT_RE_INFO& record) const {
    return port_key_of<true>(record);
}

HSSI_DEVICE_INFO::OPORT HSSI_DEVICE_INFO::oport_key_of(const HSSI_PORT_RE_INFO& record) const {
    return port_key_of<false>(record);
}

// ---------------------------------------------------------------------------------------------
// Port-to-port maps and the ports at the core fabric. Each pass walks the groups of the sorted
// records of one side (runs of records that stand for one port bit of one element type) and
// collects what the group reaches in its direction.

template <bool FANIN> void HSSI_DEVICE_INFO::build_port_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_records) {
    using START = PORT_SIDE<FANIN>;
    using REACHED = PORT_SIDE<!FANIN>;
    // START and REACHED pick the members and key types for the direction, so one body fills both
    // maps. The old content is dropped first, so a rebuild leaves no stale partners.
    auto& map = START::port_set_map(*this);
    map.clear();
    const DEV_DIE_INFO* die_info = get_die_info();
    const PORT_SET_MAP_DUMP& dump = PORT_SET_MAP_DUMPS[FANIN];
    const bool show = show_port_set_map<FANIN>();
    if (show) hssi_debug_trace(dump.header);

    // Only the output-port map leaves out the destinations the device data excludes.
    const auto excluded = [this](const OPORT& src, const IPORT& dst) {
        // Without device data no pair is excluded. The test uses the source element, the
        // destination element and the destination port type; the source port and the bit numbers
        // play no part, so one exclusion covers them all.
        if (m_device_data == nullptr) return false;
        const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
        return m_device_data->is_excluded_connection(translator.element_to_symbol(src.m_element).cname(),
                                                     translator.element_to_symbol(dst.m_element).cname(),
                                                     translator.iport_type_to_symbol(dst.m_port_type).cname());
    };
    // The optional is declared beside the reference so that a walk placed in it lives as long as
    // the loop that uses it.
    std::optional<HSSI_PORT_GROUP_WALK> own_walk;
    HSSI_PORT_GROUP_WALK& walk = port_group_walk(own_walk);
    std::vector<DEV_GLOBAL_ID> gids;
    auto element_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        return hssi_element_enum_of_gid(die_info, r.m_block_gid);
    };
    // Test elements are left out as starting points here and again as partners below. For the
    // remaining elements the mapped element equals the element itself, so comparing element, type
    // and index still finds unbroken runs in the sorted records.
    hssi_for_each_port_group(
        sorted_records, [&](const HSSI_PORT_RE_INFO& r) { return element_of(r) != DEV_ELEMENT_TE_TEST_ATOM; },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) {
            return element_of(a) == element_of(b) && a.m_port_type == b.m_port_type && a.m_port_index == b.m_port_index;
        },
        [&](size_t begin, size_t end) {
            // The records of a group agree in element, port type and index, so the first one
            // supplies the key for all of them.
            const typename START::KEY key = port_key_of<FANIN>(sorted_records[begin]);
            collect_group_res<FANIN>(sorted_records, begin, end, REACHED::RE_FLAG, walk, gids);
            // This creates the entry even if nothing is reached, so finding a key in the map does
            // not mean that it has partners.
            auto& partners = map[key];
            for (DEV_GLOBAL_ID gid : gids) {
                const HSSI_PORT_RE_INFO* record = find_port_re_info<!FANIN>(gid);
                if (record == nullptr) continue;
                const typename REACHED::KEY partner = port_key_of<!FANIN>(*record);
                if (partner.m_element == DEV_ELEMENT_TE_TEST_ATOM) continue;
                // The exclusion takes an output port and then an input port, so it fits only the
                // fan-out direction and must be dropped at compile time for the other. An excluded
                // pair can therefore be missing from the output-port map and still appear in the
                // input-port map.
                if constexpr (!FANIN) {
                    if (excluded(key, partner)) continue;
                }
                partners.insert(partner);
            }
            if (show && !partners.empty()) {
                hssi_debug_trace(dump.key_line, hssi_debug_element_name(key.m_element), START::key_type_name(key),
                                 int{key.m_port_index});
                for (const auto& partner : partners) {
                    // Only the dump leaves out partners of the same element; the map keeps them.
                    if (partner.m_element == DEV_ELEMENT_NONE || partner.m_element == key.m_element) continue;
                    hssi_debug_trace(dump.member_line, hssi_debug_element_name(partner.m_element),
                                     REACHED::key_type_name(partner), int{partner.m_port_index});
                }
            }
        });
}

void HSSI_DEVICE_INFO::build_oport_dst_iport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports) {
    // The records must come from sort_by_port_order with input_records false. In another order a
    // port's records could be split into several runs, each handled as a group of its own.
    build_port_set_map<false>(sorted_oports);
}

void HSSI_DEVICE_INFO::build_iport_src_oport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports) {
    build_port_set_map<true>(sorted_iports);
}

template <bool FANIN> void HSSI_DEVICE_INFO::build_core_ports(const std::vector<HSSI_PORT_RE_INFO>& sorted_records) {
    using START = PORT_SIDE<FANIN>;
    auto& core_ports = START::core_ports(*this);
    core_ports.clear();
    const DEV_DIE_INFO* die_info = get_die_info();
    std::optional<HSSI_PORT_GROUP_WALK> own_walk;
    HSSI_PORT_GROUP_WALK& walk = port_group_walk(own_walk);
    std::vector<DEV_GLOBAL_ID> gids;
    // The mapped element is part of the key, so test blocks that stand for different elements form
    // separate groups even where port type and index agree.
    auto keys_of = [die_info](const HSSI_PORT_RE_INFO& r) {
        const DEV_ELEMENT_ENUM element = hssi_element_enum_of_gid(die_info, r.m_block_gid);
        return std::make_tuple(element, hssi_mapped_block_element(die_info, element, r.m_block_gid), r.m_port_type,
                               r.m_port_index);
    };
    // Unlike the port set maps, this pass accepts test elements too.
    hssi_for_each_port_group(
        sorted_records, [](const HSSI_PORT_RE_INFO&) { return true; },
        [&](const HSSI_PORT_RE_INFO& a, const HSSI_PORT_RE_INFO& b) { return keys_of(a) == keys_of(b); },
        [&](size_t begin, size_t end) {
            collect_group_res<FANIN>(sorted_records, begin, end, CORE_FABRIC_BIT, walk, gids);
            // What was reached does not matter, only that some core fabric RE was. A group that
            // reaches none returns here and creates no entry for its element.
            if (gids.empty()) return;
            const HSSI_PORT_RE_INFO& first = sorted_records[begin];
            // Field 1 of the key is the mapped element, so a test element's port is filed under
            // the element it stands for.
            core_ports[std::get<1>(keys_of(first))].insert(START::core_pair_of(first));
        });

    if constexpr (FANIN) {
        // The device data's exempt input ports are never driven by the core; their element keeps
        // an entry, possibly empty.
        if (m_device_data != nullptr) {
            for (const IPORT& exempt : m_device_data->get_driven_by_core_exempt_iports()) {
                // This has to follow the walk, which would otherwise put the port back. Erasing a
                // pair that is not there does nothing.
                core_ports[exempt.m_element].erase({static_cast<int32_t>(exempt.m_port_type), exempt.m_port_index});
            }
        }
    } else {
        // A test element's output port that reaches an I/O RE drives the core as well.
        for (const auto& [element, ports] : m_te_test_atom_oports_reaching_io) {
            core_ports[element].insert(ports.begin(), ports.end());
        }
    }

    if (show_core_ports<FANIN>()) {
        hssi_debug_trace(CORE_PORTS_DUMPS[FANIN].header);
        for (const auto& [element, ports] : core_ports) {
            if (element == DEV_ELEMENT_NONE) continue;
            hssi_debug_trace("  %s:", hssi_debug_element_name(element));
            for (const auto& pair : ports) {
                hssi_debug_trace("    (%s, %d)", START::core_pair_type_name(pair), int{pair.second});
            }
        }
    }
}

void HSSI_DEVICE_INFO::build_oports_driving_core(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports) {
    build_core_ports<false>(sorted_oports);
}

void HSSI_DEVICE_INFO::build_iports_driven_by_core(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports) {
    build_core_ports<true>(sorted_iports);
}

// ---------------------------------------------------------------------------------------------
// Logical port bundles and DCM port sets.

void HSSI_DEVICE_INFO::build_logical_port_bundles(const HINF_DEVICE_DATA* device_data) {
    // With bundles switched off both sets stay as they are and the two maps are not built.
    if (!m_enable_logical_port_bundles) return;
    std::map<OPORT, IPORT> oport_to_dst_iport_map;
    std::map<IPORT, OPORT> iport_to_src_oport_map;
    build_unique_oport_to_dst_iport_map(&oport_to_dst_iport_map);
    build_unique_iport_to_src_oport_map(&iport_to_src_oport_map);
    for (const auto& [o, i] : oport_to_dst_iport_map) {
        // Both directions must agree that the link is one to one: the input port found for an
        // output port also needs an entry in the opposite map. Only its presence is tested; the
        // source stored there is not compared.
        if (iport_to_src_oport_map.count(i) == 0) continue;
        // Rotation info on either end rules out the pair. Without device data this test is skipped
        // and the pair is accepted.
        if (device_data != nullptr &&
            (device_data->find_oport_rotation_info(o.m_element, o.m_port_type, o.m_port_index) != nullptr ||
             device_data->find_iport_rotation_info(i.m_element, i.m_port_type, i.m_port_index) != nullptr)) {
            continue;
        }
        // Both ends are added together, so neither set gets a port whose partner was rejected.
        m_logical_bundle_oports.insert(o);
        m_logical_bundle_iports.insert(i);
    }
}

void HSSI_DEVICE_INFO::build_dcm_port_sets() {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const DEV_DIE_INFO* die_info = get_die_info();
    const DEV_ELEMENT_DESC* dcm_desc =
        basic_info != nullptr ? basic_info->get_element_by_enum(DEV_ELEMENT_DCM) : nullptr;
    // A device without a DCM element leaves the port sets untouched.
    if (dcm_desc == nullptr || die_info == nullptr) return;
    const std::vector<DEV_GLOBAL_ID>& dcm_gids = die_info->get_global_ids(dcm_desc);
    build_dcm_ports<false>(dcm_gids);
    build_dcm_ports<true>(dcm_gids);
}

// The ports one step into the transceivers from a DCM RE: over fan-outs the input ports it
// feeds, over fan-ins the output ports feeding it. A test element's port goes to the test
// element's set under the element it stands for.
template <bool FANIN> void HSSI_DEVICE_INFO::build_dcm_ports(const std::vector<DEV_GLOBAL_ID>& dcm_gids) {
    using REACHED = PORT_SIDE<!FANIN>;
    const DEV_DIE_INFO* die_info = get_die_info();
    // The visited set and the gid list are shared by all DCM REs, so routing that several of them
    // reach need not be walked again for each one. Ports are made from the list only after the
    // last DCM.
    HSSI_ROUTING_GRAPH_VISITED_SET visited(m_routing_graph);
    std::vector<DEV_GLOBAL_ID> gids;
    for (DEV_GLOBAL_ID dcm_gid : dcm_gids) {
        const HSSI_NODE_ID node = m_routing_graph.get_node_id(dcm_gid);
        // A DCM RE that has no node in the routing graph has no neighbours to follow.
        if (node == HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID) continue;
        const uint32_t neighbour_count =
            FANIN ? m_routing_graph.get_fanin_size(node) : m_routing_graph.get_fanout_size(node);
        for (uint32_t k = 0; k < neighbour_count; ++k) {
            const HSSI_NODE_ID neighbour =
                FANIN ? m_routing_graph.get_fanin(node, k) : m_routing_graph.get_fanout(node, k);
            // The section is tested on the direct neighbour only, and the walk starts from that
            // neighbour, not from the DCM. A DCM with three neighbours of which one lies in the
            // transceivers starts a single walk.
            if ((m_routing_graph.get_flags(neighbour) & HSSI_SECTION_BIT) == 0) continue;
            m_routing_graph.collect_res_with_flags<FANIN>(&gids, m_routing_graph.get_gid(neighbour), REACHED::RE_FLAG,
                                                          &visited, 0);
        }
    }
    for (DEV_GLOBAL_ID gid : gids) {
        const HSSI_PORT_RE_INFO* record = find_port_re_info<!FANIN>(gid);
        // A collected RE without a record on the reached side cannot be named as a port and is
        // dropped.
        if (record == nullptr) continue;
        const typename REACHED::KEY port = port_key_of<!FANIN>(*record);
        if (port.m_element == DEV_ELEMENT_TE_TEST_ATOM) {
            // The key is rebuilt with the mapped element because the key from the record carries
            // only the test element, which would merge the ports of all the elements that test
            // blocks stand for.
            REACHED::te_test_atom_dcm_ports(*this).insert(
                typename REACHED::KEY(hssi_mapped_block_element(die_info, port.m_element, record->m_block_gid),
                                      port.m_port_type, port.m_port_index));
        } else {
            REACHED::dcm_ports(*this).insert(port);
        }
    }
}
