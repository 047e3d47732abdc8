/*
 * Sorts the element types of a device into sections, builds the routing graph from their REs and
 * derives from it which ports reach which. init() drives it: it gathers short-lived location data,
 * registers the core fabric, then the sections named by the device data, and last builds the graph
 * unless routing is left out. Registration shares m_element_section_map, where an element already
 * present is mostly skipped, so the order of the calls decides which section gets it. Blocks lead
 * to their REs through the hierarchy and the ports of their implementations. build_routing_graph
 * then fills the port maps in both directions and tags nodes, each step relying on earlier ones.
 * The lookups pass on null when a device layer is absent, and their callers treat that as nothing
 * to do.
 */
#include "device_model/hssi_device_info.h"

#include "device_model/hssi_device_info_transient_data.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_group_walk.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/gen/gen_profile.h"
#include "platform/udm/udm_db.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int MAX_GRID_DIMENSION = 0x4000;

// The datum is tested for validity before it is read, since a descriptor need not carry it. A null
// descriptor counts as not an RE.
bool is_re_element(const DEV_ELEMENT_DESC* desc) {
    return desc != nullptr && desc->is_valid_bool_enum(HSSI_ELEMENT_BOOL_RE_TYPE) &&
           desc->get_bool_data(HSSI_ELEMENT_BOOL_RE_TYPE);
}

// The descriptor must not be null; register_re_elements_of_re_type makes sure by calling
// is_re_element first. A missing type reads as 0, so 0 does not tell an absent type from a real 0.
int re_type_of(const DEV_ELEMENT_DESC* desc) {
    return desc->is_valid_int_enum(HSSI_ELEMENT_INT_RE_TYPE) ? desc->get_int_data(HSSI_ELEMENT_INT_RE_TYPE) : 0;
}

// A port has a route type when one of its bits has it.
bool port_has_route_type(const DYGR_BLK_PORT_INFO& port, int route_type) {
    // A port of width 0 has no bits to test and so has no route type.
    for (int bit = 0; bit < port.get_bus_width(); ++bit) {
        if (port.get_route_type(bit) == route_type) {
            return true;
        }
    }
    return false;
}

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

struct GRID_POINT_HASH {
    // Packs the two coordinates into 64 bits, so (1, 2) becomes 0x100000002 and distinct points
    // have distinct packed values. The inner casts to uint32_t matter for negative numbers: a y of
    // -1 would otherwise extend its sign over the half that holds x.
    size_t operator()(const std::pair<int, int>& point) const {
        return std::hash<uint64_t>()((uint64_t(uint32_t(point.first)) << 32) | uint32_t(point.second));
    }
};
using GRID_POINT_SET = std::unordered_set<std::pair<int, int>, GRID_POINT_HASH>;

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

HSSI_DEVICE_INFO::HSSI_DEVICE_INFO(DEV_DEVICE* device, const HINF_DEVICE_DATA* device_data, int with_pld_routing,
                                   bool logical_port_bundles_default)
    : m_device(device), m_device_data(device_data), m_with_pld_routing(static_cast<uint8_t>(with_pld_routing) != 0),
      m_enable_logical_port_bundles(
          cfg_is_on("hssi_device_info_enable_logical_port_bundles", logical_port_bundles_default)),
      m_enable_io_to_te_test_atom(cfg_is_on("hssi_device_info_enable_io_to_te_test_atom")),
      m_enable_promote_te_test_atom_dcm_clocks(
          cfg_is_on("hssi_device_info_enable_promote_te_test_atom_dcm_clocks", true)),
      m_routing_graph_built(false), m_disable_re_reduction(cfg_is_on("hssi_disable_re_reduction", true)) {}

// Defined here, where hssi_port_group_walk.h is included, so that the owned walk is a complete
// type when it is deleted.
HSSI_DEVICE_INFO::~HSSI_DEVICE_INFO() = default;

// Drops the graph and clears the flag that build_routing_graph sets, so the two agree. The port
// maps derived from the graph are not touched here.
void HSSI_DEVICE_INFO::release_routing_graph() {
    m_routing_graph.release();
    m_routing_graph_built = false;
}

void HSSI_DEVICE_INFO::reset_path_counts() {
    m_pld_to_hssi_path_cnt = 0;
    m_hssi_to_pld_path_cnt = 0;
}

// Sections index the per-section arrays directly, so callers run this before the cast to size_t,
// which would turn a negative section into a huge index.
void HSSI_DEVICE_INFO::check_section(int section_enum) {
    HSSI_ASSERT(section_enum >= 0 && section_enum < HINF_DEVICE_SECTION_MAX);
}

// ---------------------------------------------------------------------------------------
// Accessors

DEV_BASIC_INFO* HSSI_DEVICE_INFO::get_basic_info() const { return m_device->get_basic_info(); }
DEV_DIE_INFO* HSSI_DEVICE_INFO::get_die_info() const { return m_device->get_die_info(); }
DEV_PAD_INFO* HSSI_DEVICE_INFO::get_pad_info() const { return m_device->get_pad_info(); }
DEV_POWER_SUPPLY_INFO* HSSI_DEVICE_INFO::get_power_supply_info() const { return m_device->get_power_supply_info(); }

// Goes from the die info to its graph die and on to the placement info, and gives null as soon as
// one of them is missing. Callers in this class test the result, so a device without a graph ends
// up with empty sets.
DYGR_PLACE_INFO* HSSI_DEVICE_INFO::get_place_info() const {
    DEV_DIE_INFO* die_info = get_die_info();
    DYGR_DIE_INFO* graph_die = die_info != nullptr ? die_info->get_dygr_die_info() : nullptr;
    return graph_die != nullptr ? graph_die->get_place_info() : nullptr;
}

const DYGR_BLOCK_HIERARCHY_INFO* HSSI_DEVICE_INFO::get_block_hierarchy_info() const {
    const DYGR_PLACE_INFO* place_info = get_place_info();
    return place_info != nullptr ? place_info->get_block_hierarchy_info() : nullptr;
}

DYGR_ROUTE_INFO* HSSI_DEVICE_INFO::get_route_info() const {
    DEV_DIE_INFO* die_info = get_die_info();
    DYGR_DIE_INFO* graph_die = die_info != nullptr ? die_info->get_dygr_die_info() : nullptr;
    return graph_die != nullptr ? graph_die->get_route_info() : nullptr;
}

bool HSSI_DEVICE_INFO::has_dcm_element() const {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    return basic_info != nullptr && basic_info->get_element_by_enum(DEV_ELEMENT_DCM) != nullptr;
}

// The default covers three cases alike: no basic info, no such element on the device, and a datum
// the element does not carry.
bool HSSI_DEVICE_INFO::get_element_bool_data(DEV_ELEMENT_ENUM element, int datum, bool default_value) const {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const DEV_ELEMENT_DESC* desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
    if (desc == nullptr || !desc->is_valid_bool_enum(datum)) {
        return default_value;
    }
    return desc->get_bool_data(datum);
}

// Looks in the block types of the section, not in m_element_section_map. Hierarchical elements are
// entered only in the map by register_block_hierarchy, so the two can give different answers for
// the same element.
bool HSSI_DEVICE_INFO::is_element_in_section(DEV_ELEMENT_ENUM element, int section_enum) const {
    check_section(section_enum);
    return m_section_block_types[static_cast<size_t>(section_enum)].count(element) != 0;
}

// Being a free function it asks about the current device of the device manager, which need not be
// the device an HSSI_DEVICE_INFO was made for. With no current device, or one without basic info,
// the answer is false.
bool hssi_is_zc_or_ze_base_family() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    if (basic_info == nullptr) {
        return false;
    }
    const DEV_FAMILY_ENUM base_family = DEV_PART_MANAGER().get_base_family_of(basic_info->get_device_enum());
    const HSSI_MODULE_FAMILY module_family = hssi_module_family(base_family, basic_info->get_family_enum());
    return module_family == HSSI_MODULE_FAMILY::ZC || module_family == HSSI_MODULE_FAMILY::ZE;
}

// ---------------------------------------------------------------------------------------
// init

void HSSI_DEVICE_INFO::init(const HSSI_ELEMENT_ENUM_SET& elements_to_model, bool without_routing) {
    // The order of the steps is part of the result, because the registration functions skip an
    // element that already has a section. Core fabric elements go first, then the test atom, then
    // the sections in the order of the device data, and an element listed in two sections stays
    // with the first. With `without_routing` blocks are still sorted into sections, but no RE is
    // registered and no graph is built.
    GEN_PROFILER profiler("HSSI", "HSSI_DEVICE_INFO::init");

    DEV_DIE_INFO* die_info = get_die_info();
    // The route data must be loaded before register_re_element_type asks for route elements and
    // before the graph is built. It is loaded once and skipped if something else has already done
    // so.
    if (die_info != nullptr && !die_info->is_info_loaded(HSSI_DIE_INFO_KIND_ROUTE)) {
        hssi_debug_trace("HSSI: Loading ROUTE info...");
        die_info->load_info(HSSI_DIE_INFO_KIND_ROUTE, "");
    }

    // Lives on the stack because only registration needs it; the registration calls below borrow
    // it and it is gone when init returns.
    HSSI_DEVICE_INFO_TRANSIENT_DATA transient_data;
    init_transient_data(&transient_data, m_device_data);

    register_core_fabric_elements();

    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const bool te_test_atom_modelled = elements_to_model.contains(DEV_ELEMENT_TE_TEST_ATOM);
    // Registered ahead of the section lists so that it lands in the transceiver section even if a
    // list names it elsewhere, unless the core fabric has claimed it already.
    if (te_test_atom_modelled && basic_info != nullptr &&
        basic_info->get_element_by_enum(DEV_ELEMENT_TE_TEST_ATOM) != nullptr) {
        register_block_element_type(DEV_ELEMENT_TE_TEST_ATOM, HSSI_SECTION_TRANSCEIVER, without_routing);
    }

    if (cfg_is_on("zide_de_enable_quad_down_bonding", true)) {
        init_powered_down_quads();
    }

    for (const HINF_SECTION_INFO& section_info : m_device_data->get_section_infos()) {
        const int section = section_info.m_section;
        for (DEV_ELEMENT_ENUM element : section_info.m_elements) {
            const DEV_ELEMENT_DESC* desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
            // An element that is not an RE, or has no descriptor at all, is treated as a block
            // type. REs matter only to the graph and are passed over without routing.
            if (!is_re_element(desc)) {
                register_block_element_type(element, section, without_routing);
            } else if (!without_routing) {
                register_re_element_type(element, section, 0, &transient_data);
            }
        }
        if (!without_routing) {
            for (int re_type : section_info.m_re_types) {
                register_re_elements_of_re_type(re_type, section, 0, &transient_data);
            }
        }
    }

    // After every section registration, so that the transceiver section's block types are complete.
    if (const DYGR_PLACE_INFO* place_info = get_place_info()) {
        for (DEV_ELEMENT_ENUM element : m_device_data->get_subblock_elements()) {
            const DYGR_BLK_TYPE_INFO* block_type = place_info->get_block_type_info(element);
            if (block_type == nullptr) {
                continue;
            }
            for (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation :
                 block_type->get_physical_implementation_list()) {
                collect_hssi_subblock_types(implementation);
            }
        }
    }

    if (!without_routing) {
        // Comes after the sections, so an element that already has one keeps the flags it was
        // given there, and NO_FANOUTS applies only to those still unclaimed.
        for (DEV_ELEMENT_ENUM element : m_device_data->get_core_interface_info().m_no_fanout_core_elements) {
            register_re_element_type(element, HSSI_SECTION_CORE_FABRIC, HSSI_ROUTING_GRAPH::NO_FANOUTS,
                                     &transient_data);
        }
        // The core routing REs enter the graph only when the test atom is modelled. Their flag
        // RESTRICTED_FANOUTS, like NO_FANOUTS above, is passed on to add_node together with the
        // section bit.
        if (te_test_atom_modelled) {
            register_re_elements_of_re_type(HSSI_RE_TYPE_CORE_ROUTING, HSSI_SECTION_CORE_FABRIC,
                                            HSSI_ROUTING_GRAPH::RESTRICTED_FANOUTS, &transient_data);
            register_re_elements_of_re_type(HSSI_RE_TYPE_CORE_CLOCK_ROUTING, HSSI_SECTION_CORE_FABRIC,
                                            HSSI_ROUTING_GRAPH::RESTRICTED_FANOUTS, &transient_data);
        }
        collect_unmodelled_hssi_elements(elements_to_model);
        build_routing_graph(m_device_data, te_test_atom_modelled);
    } else {
        // The set is filled without routing too; what is left out is the graph and the port maps
        // that come from it.
        collect_unmodelled_hssi_elements(elements_to_model);
    }

    build_pad_io_standard_table();
}

// Fills a grid of locations where core interface REs count, and the set of elements the test
// applies to. The grid comes from one of two sources: instances of the UDM database if the device
// has the trait for it, otherwise the interface names of the placement info.
// register_re_element_type uses both parts to decide which REs become nodes.
void HSSI_DEVICE_INFO::init_transient_data(HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data,
                                           const HINF_DEVICE_DATA* device_data) {
    HSSI_ASSERT(transient_data != nullptr && device_data != nullptr);
    transient_data->m_nx = 0;
    transient_data->m_ny = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<bool>().swap(transient_data->m_valid_core_interface_locations);
    transient_data->m_core_interface_elements = HSSI_ELEMENT_ENUM_SET();

    GRID_POINT_SET hiol_locations;
    GRID_POINT_SET lab_locations;

    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const bool udm_locations =
        basic_info != nullptr &&
        DEV_PART_MANAGER().test_device_trait_of(basic_info->get_device_enum(), HSSI_DEVICE_TRAIT_UDM_CORE_INTERFACE);
    if (udm_locations) {
        if (UDM_DB* udm_db = m_device->get_udm_db()) {
            const UDM_LEGACY_API* legacy_api = udm_db->get_legacy_api();
            for (const UDM_UNFOLDED_INSTANCE* instance : udm_db->iter_ip_root_unf_instances(false)) {
                const UDM_MODULE* module = instance->get_unfolded_module(HSSI_UDM_VIEW_TYPE);
                if (module == nullptr) {
                    continue;
                }
                const std::string& name = module->get_name();
                const UDM_UNFOLDED_INSTANCE_ATTRIBUTES attributes = legacy_api->get_attributes(instance);
                const int c = attributes.get_bcol();
                const int r = attributes.get_brow();
                // An instance at column 5, row 10 marks rows 9 to 11 of column 5 for the two LAB
                // modules, and columns 4 to 6 of row 10 for the other one. Points that fall
                // outside the grid stay in the sets without effect, because the loop below only
                // asks for points inside it.
                if (name == "cw_rt_vio_lab_base" || name == "cw_rt_vio_mlab_base") {
                    lab_locations.insert({c, r - 1});
                    lab_locations.insert({c, r});
                    lab_locations.insert({c, r + 1});
                } else if (name == "cw_rt_hiol_base") {
                    hiol_locations.insert({c - 1, r});
                    hiol_locations.insert({c, r});
                    hiol_locations.insert({c + 1, r});
                }
            }
        }
    }

    const DYGR_PLACE_INFO* place_info = get_place_info();
    const DYGR_BLK_INTERFACES_INFO* interfaces_info =
        place_info != nullptr ? place_info->get_blk_interfaces_info() : nullptr;
    // Leaves the element set empty along with the grid. No element then counts as a core interface
    // element, so register_re_element_type adds REs without a location test.
    if (interfaces_info == nullptr) {
        return;
    }

    const HINF_CORE_INTERFACE_INFO& core_interface = device_data->get_core_interface_info();
    const std::vector<std::string> interface_names(core_interface.m_interface_names.begin(),
                                                   core_interface.m_interface_names.end());

    transient_data->m_nx = place_info->get_column_count();
    transient_data->m_ny = place_info->get_row_count();
    HSSI_ASSERT(transient_data->m_nx > 0 && transient_data->m_ny > 0);
    // The grid takes nx times ny bits, so each dimension has to stay below 16384.
    if (transient_data->m_nx >= MAX_GRID_DIMENSION || transient_data->m_ny >= MAX_GRID_DIMENSION) {
        HSSI_INTERNAL_ERROR("Device dimensions are too big for a bitset to be effective");
    }

    const int nx = transient_data->m_nx;
    const int ny = transient_data->m_ny;
    std::vector<bool>& valid = transient_data->m_valid_core_interface_locations;
    // The index is x * ny + y, so with ny = 50 the point (3, 7) is bit 157. The trace function and
    // register_re_element_type use the same formula, and all three must change together. The
    // factors are widened before multiplying to keep the product out of int.
    valid.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), false);
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            bool is_valid = false;
            if (udm_locations) {
                is_valid = hiol_locations.count({x, y}) != 0 || lab_locations.count({x, y}) != 0;
            } else {
                // A location without an interface name is accepted. A named one needs one of the
                // listed names as a prefix: rfind with position 0 can match only at the start, and
                // does not scan the rest of the name.
                const std::string& name = interfaces_info->get_interface_name(HSSI_CORE_INTERFACE_TYPE, x, y);
                is_valid =
                    name.empty() || std::any_of(interface_names.begin(), interface_names.end(),
                                                [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
            }
            if (is_valid) {
                valid[static_cast<size_t>(x) * static_cast<size_t>(ny) + static_cast<size_t>(y)] = true;
            }
        }
    }

    if (basic_info != nullptr) {
        for (const DEV_ELEMENT_DESC* desc : basic_info->get_element_descs()) {
            // The type must really be present here. Reading a missing one as 0, as re_type_of
            // does, would pull such elements in whenever 0 is among the listed types.
            if (!is_re_element(desc) || !desc->is_valid_int_enum(HSSI_ELEMENT_INT_RE_TYPE)) {
                continue;
            }
            const int re_type = desc->get_int_data(HSSI_ELEMENT_INT_RE_TYPE);
            if (std::find(core_interface.m_re_types.begin(), core_interface.m_re_types.end(), re_type) !=
                core_interface.m_re_types.end()) {
                transient_data->m_core_interface_elements.insert(desc->get_element_enum());
            }
        }
    }
    for (DEV_ELEMENT_ENUM element : core_interface.m_elements) {
        transient_data->m_core_interface_elements.insert(element);
    }
    for (DEV_ELEMENT_ENUM element : core_interface.m_additional_elements) {
        transient_data->m_core_interface_elements.insert(element);
    }

    show_transient_data_for_init(transient_data);
}

// The switch is static and therefore read on the first call only. Rows are traced from the highest
// y down, so that the picture has y pointing up and x to the right.
void HSSI_DEVICE_INFO::show_transient_data_for_init(const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data) const {
    static const bool show = cfg_is_on("hssi_device_info_show_transient_data_for_init");
    if (!show) {
        return;
    }
    const int nx = transient_data->m_nx;
    const int ny = transient_data->m_ny;
    const std::vector<bool>& valid = transient_data->m_valid_core_interface_locations;
    int valid_count = 0;
    hssi_debug_trace("Valid locations for core interface:");
    for (int y = ny - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(nx), '0');
        for (int x = 0; x < nx; ++x) {
            if (valid[static_cast<size_t>(x) * static_cast<size_t>(ny) + static_cast<size_t>(y)]) {
                row[static_cast<size_t>(x)] = '1';
                ++valid_count;
            }
        }
        hssi_debug_trace("  %s", row);
    }
    hssi_debug_trace("  nx: %d ny: %d valid location count: %d", nx, ny, valid_count);
    hssi_debug_trace("Valid core interface elements:");
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        if (transient_data->m_core_interface_elements.contains(element)) {
            hssi_debug_trace("  %s", element_name(element));
        }
    }
}

// Claims the core fabric's elements before the other sections can. The first pass takes the block
// elements, with their subblocks at all depths, and collects the REs they use; the second adds the
// RE elements listed by the device data. Only the section map and the RE sets are filled, and no
// nodes are added to the graph. As a result the later registration calls return early for the
// elements entered here.
void HSSI_DEVICE_INFO::register_core_fabric_elements() {
    ELEMENT_SET block_types;
    ELEMENT_SET re_types;
    ELEMENT_SET port_re_types;
    const DYGR_PLACE_INFO* place_info = get_place_info();
    const HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> core_elements = m_device_data->get_core_fabric_elements();

    for (DEV_ELEMENT_ENUM element : core_elements) {
        if (get_element_bool_data(element, HSSI_ELEMENT_BOOL_RE_TYPE, false)) {
            continue;
        }
        const DYGR_BLK_TYPE_INFO* block_type =
            place_info != nullptr ? place_info->get_block_type_info(element) : nullptr;
        if (block_type != nullptr) {
            block_types.insert(element);
            for (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation :
                 block_type->get_physical_implementation_list()) {
                collect_subblock_element_types(block_types, implementation);
            }
        }
        collect_block_type_re_types(re_types, port_re_types, element);
    }
    for (DEV_ELEMENT_ENUM element : core_elements) {
        // Needs the first loop to be complete: an RE that serves as a port of some core block is
        // kept as a port RE and not listed a second time among the plain ones.
        if (get_element_bool_data(element, HSSI_ELEMENT_BOOL_RE_TYPE, false) && port_re_types.count(element) == 0) {
            re_types.insert(element);
        }
    }

    for (DEV_ELEMENT_ENUM element : block_types) {
        m_element_section_map[element] = HSSI_SECTION_CORE_FABRIC;
    }
    m_section_re_types[HSSI_SECTION_CORE_FABRIC].insert(re_types.begin(), re_types.end());
    m_section_port_re_types[HSSI_SECTION_CORE_FABRIC].insert(port_re_types.begin(), port_re_types.end());
    for (DEV_ELEMENT_ENUM element : re_types) {
        m_element_section_map[element] = HSSI_SECTION_CORE_FABRIC;
    }
    for (DEV_ELEMENT_ENUM element : port_re_types) {
        m_element_section_map[element] = HSSI_SECTION_CORE_FABRIC;
    }
}

// Adds all global ids of the element with no look at their location, unlike
// register_re_element_type, which leaves out core interface REs at invalid places.
void HSSI_DEVICE_INFO::add_re_nodes_of_element(DEV_ELEMENT_ENUM re_element, uint32_t flags) {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const DEV_DIE_INFO* die_info = get_die_info();
    if (basic_info == nullptr || die_info == nullptr) {
        return;
    }
    const DEV_ELEMENT_DESC* desc = basic_info->get_element_by_enum(re_element);
    if (desc == nullptr) {
        return;
    }
    for (DEV_GLOBAL_ID gid : die_info->get_global_ids(desc)) {
        if (gid != DEV_ILLEGAL_GLOBAL_ID) {
            m_routing_graph.add_node(gid, flags);
        }
    }
}

// Registers a block element, everything below its blocks in the hierarchy and, with routing, the
// REs these blocks use. The RE sets are gathered over all blocks first and turned into nodes
// afterwards, so an RE element shared by many blocks is added once per call and not once per
// block.
void HSSI_DEVICE_INFO::register_block_element_type(DEV_ELEMENT_ENUM element, int section_enum, bool without_routing) {
    check_section(section_enum);
    if (m_element_section_map.count(element) != 0) {
        return;
    }
    ELEMENT_SET re_types;
    ELEMENT_SET port_re_types;
    const DYGR_PLACE_INFO* place_info = get_place_info();
    if (get_basic_info() != nullptr && place_info != nullptr) {
        for (DEV_GLOBAL_ID block_gid : place_info->get_place_block_gids(element)) {
            // Must come before register_block_re_types, which ignores a block whose element is not
            // yet mapped to this section.
            register_block_hierarchy(block_gid, section_enum);
            if (!without_routing) {
                register_block_re_types(re_types, port_re_types, block_gid, section_enum);
            }
        }
    }
    if (!without_routing) {
        m_section_re_types[static_cast<size_t>(section_enum)].insert(re_types.begin(), re_types.end());
        m_section_port_re_types[static_cast<size_t>(section_enum)].insert(port_re_types.begin(), port_re_types.end());
        const HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> top_blc_port_re_types = m_device_data->get_top_blc_port_re_types();
        for (DEV_ELEMENT_ENUM re_element : re_types) {
            // The extra flag is given only to the REs of the block types listed by the device
            // data; port REs below get the section bit alone.
            uint32_t flags = HSSI_ROUTING_GRAPH::section_bit(section_enum);
            if (std::find(top_blc_port_re_types.begin(), top_blc_port_re_types.end(), re_element) !=
                top_blc_port_re_types.end()) {
                flags |= HSSI_ROUTING_GRAPH::TOP_BLC_PORT_RE;
            }
            add_re_nodes_of_element(re_element, flags);
            // Plain assignment, so an RE used by blocks of two sections is mapped to the one
            // registered last, while the RE sets of both sections contain it.
            m_element_section_map[re_element] = section_enum;
        }
        for (DEV_ELEMENT_ENUM re_element : port_re_types) {
            add_re_nodes_of_element(re_element, HSSI_ROUTING_GRAPH::section_bit(section_enum));
            m_element_section_map[re_element] = section_enum;
        }
    }
    // Done even if the device has no block of the element, so that a later section cannot claim
    // it.
    m_element_section_map[element] = section_enum;
}

// Goes down the tree depth first, children before their parent. Only elements that are not
// hierarchical enter m_section_block_types; a hierarchical one gets just an entry in the section
// map.
void HSSI_DEVICE_INFO::register_block_hierarchy(uint32_t block_gid, int section_enum) {
    const DEV_DIE_INFO* die_info = get_die_info();
    const DEV_ELEMENT_DESC* desc = die_info != nullptr ? die_info->get_element_desc(block_gid) : nullptr;
    if (desc == nullptr) {
        return;
    }
    const DEV_ELEMENT_ENUM element = desc->get_element_enum();
    if (desc->is_valid_bool_enum(HSSI_ELEMENT_BOOL_HIERARCHICAL) &&
        desc->get_bool_data(HSSI_ELEMENT_BOOL_HIERARCHICAL)) {
        if (const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = get_block_hierarchy_info()) {
            for (DEV_GLOBAL_ID child = hierarchy->get_first_child(block_gid); child != DEV_ILLEGAL_GLOBAL_ID;
                 child = hierarchy->get_next_sibling(child)) {
                register_block_hierarchy(child, section_enum);
            }
        }
        // Unlike an assignment, emplace keeps an earlier entry, so a hierarchical element keeps
        // the section it was given first.
        m_element_section_map.emplace(element, section_enum);
    } else if (m_element_section_map.count(element) == 0) {
        m_section_block_types[static_cast<size_t>(section_enum)].insert(element);
        m_element_section_map[element] = section_enum;
    }
}

// Adds the REs of one element as nodes and maps the element to the section. For a core interface
// element an RE is left out if its location is not marked in the transient grid; other elements
// are added whole.
void HSSI_DEVICE_INFO::register_re_element_type(DEV_ELEMENT_ENUM element, int section_enum, uint32_t extra_flags,
                                                const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data) {
    check_section(section_enum);
    if (m_element_section_map.count(element) != 0) {
        return;
    }
    m_section_re_types[static_cast<size_t>(section_enum)].insert(element);

    const DEV_BASIC_INFO* basic_info = get_basic_info();
    const DEV_DIE_INFO* die_info = get_die_info();
    const DEV_ELEMENT_DESC* desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
    if (die_info != nullptr && desc != nullptr) {
        const bool core_interface = transient_data->m_core_interface_elements.contains(element);
        const DYGR_ROUTE_INFO* route_info = get_route_info();
        const uint32_t flags = extra_flags | HSSI_ROUTING_GRAPH::section_bit(section_enum);
        for (DEV_GLOBAL_ID gid : die_info->get_global_ids(desc)) {
            if (gid == DEV_ILLEGAL_GLOBAL_ID) {
                continue;
            }
            // The location can be tested only if a route element is found. Without route info, or
            // without a route element for this id, the RE is added untested.
            if (core_interface && route_info != nullptr) {
                if (const DYGR_ROUTE_ELEMENT* route_element = route_info->get_route_element(gid)) {
                    const int x = route_element->get_x();
                    const int y = route_element->get_y();
                    // An RE off the grid is at no valid location.
                    const bool on_grid = x >= 0 && x < transient_data->m_nx && y >= 0 && y < transient_data->m_ny;
                    // The grid test has to stay first in the condition: a negative or too large
                    // coordinate must not reach the index computation, where it could hit another
                    // location's bit or run past the end.
                    if (!on_grid ||
                        !transient_data
                             ->m_valid_core_interface_locations[static_cast<size_t>(x) *
                                                                    static_cast<size_t>(transient_data->m_ny) +
                                                                static_cast<size_t>(y)]) {
                        continue;
                    }
                }
            }
            m_routing_graph.add_node(gid, flags);
        }
    }
    // Mapped even if all its REs were left out, so that a later call for the same element returns
    // at once.
    m_element_section_map[element] = section_enum;
}

// Goes through the descriptors of the device for one type and leaves the section check to
// register_re_element_type. An element already registered by name therefore keeps its first
// section and flags.
void HSSI_DEVICE_INFO::register_re_elements_of_re_type(int re_type, int section_enum, uint32_t extra_flags,
                                                       const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data) {
    const DEV_BASIC_INFO* basic_info = get_basic_info();
    if (basic_info == nullptr) {
        return;
    }
    for (const DEV_ELEMENT_DESC* desc : basic_info->get_element_descs()) {
        if (is_re_element(desc) && re_type_of(desc) == re_type &&
            !m_device_data->is_excluded_re_element(desc->get_element_enum())) {
            register_re_element_type(desc->get_element_enum(), section_enum, extra_flags, transient_data);
        }
    }
}

// Descends to the leaves: an implementation with subblocks is not collected itself, only the ones
// at the bottom are. A leaf counts if its element is a block type of the transceiver section,
// which is why init calls this after all sections are registered.
void HSSI_DEVICE_INFO::collect_hssi_subblock_types(const DYGR_BLK_PHYSICAL_IMPLEMENTATION* physical_implementation) {
    HSSI_ASSERT(physical_implementation != nullptr);
    const std::vector<DYGR_BLK_SUBBLOCK_INFO>& subblocks = physical_implementation->iter_subblock_info();
    if (!subblocks.empty()) {
        for (const DYGR_BLK_SUBBLOCK_INFO& subblock : subblocks) {
            collect_hssi_subblock_types(subblock.get_physical_implementation());
        }
        return;
    }
    const DYGR_BLK_TYPE_INFO* block_type = physical_implementation->get_block_type_info();
    if (block_type == nullptr) {
        return;
    }
    const DEV_ELEMENT_ENUM element = block_type->get_element_enum();
    if (m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(element) != 0 &&
        element != DEV_ELEMENT_EXCLUDED_SUBBLOCK && element != DEV_ELEMENT_TE_TEST_ATOM) {
        m_hssi_subblock_types.insert(element);
    }
}

// ---------------------------------------------------------------------------------------
// Element-type collectors

void HSSI_DEVICE_INFO::collect_subblock_element_types(ELEMENT_SET& element_types,
                                                      const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation) const {
    if (implementation == nullptr) {
        return;
    }
    for (const DYGR_BLK_SUBBLOCK_INFO& subblock : implementation->iter_subblock_info()) {
        // Each level is inserted, including subblocks that have subblocks of their own, in
        // contrast to collect_hssi_subblock_types, which keeps the leaves.
        element_types.insert(subblock.get_element_enum());
        collect_subblock_element_types(element_types, subblock.get_physical_implementation());
    }
}

// Works from the block type and its implementations, not from blocks placed on the device, so it
// gives a result even for a type with no blocks. register_block_re_types is the counterpart that
// starts from a placed block. Entries of 0 in the list are skipped.
void HSSI_DEVICE_INFO::collect_block_type_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types,
                                                   DEV_ELEMENT_ENUM element) const {
    const DYGR_PLACE_INFO* place_info = get_place_info();
    const DYGR_BLK_TYPE_INFO* block_type = place_info != nullptr ? place_info->get_block_type_info(element) : nullptr;
    if (block_type == nullptr) {
        return;
    }
    for (DEV_ELEMENT_ENUM re_type : block_type->get_blc_re_types()) {
        if (re_type != 0) {
            re_types.insert(re_type);
        }
    }
    for (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation : block_type->get_physical_implementation_list()) {
        collect_implementation_re_types(re_types, port_re_types, implementation);
    }
}

void HSSI_DEVICE_INFO::collect_implementation_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types,
                                                       const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation) const {
    if (implementation == nullptr) {
        return;
    }
    for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
        // One bit with the RE route type is enough for the port's element to be taken. The wysiwyg
        // match that register_block_re_types asks for is not required here.
        if (port.get_element_enum() != DEV_ELEMENT_NONE && port_has_route_type(port, HSSI_PORT_ROUTE_TYPE_RE)) {
            port_re_types.insert(port.get_element_enum());
        }
    }
    const DYGR_PLACE_INFO* place_info = get_place_info();
    for (const DYGR_BLK_SUBBLOCK_INFO& subblock : implementation->iter_subblock_info()) {
        const DYGR_BLK_TYPE_INFO* block_type =
            place_info != nullptr ? place_info->get_block_type_info(subblock.get_element_enum()) : nullptr;
        if (block_type != nullptr) {
            for (DEV_ELEMENT_ENUM re_type : block_type->get_blc_re_types()) {
                if (re_type != 0) {
                    re_types.insert(re_type);
                }
            }
        }
        // The subblock's own type was read just above because the recursive call receives an
        // implementation and looks only at its ports and at the types of its subblocks.
        collect_implementation_re_types(re_types, port_re_types, subblock.get_physical_implementation());
    }
}

// Gathers the REs of one placed block and of its children in the hierarchy. The results go into
// the caller's sets and straight into the section map.
void HSSI_DEVICE_INFO::register_block_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types, uint32_t block_gid,
                                               int section_enum) {
    const DYGR_PLACE_INFO* place_info = get_place_info();
    const DYGR_PLACE_BLOCK* block = place_info != nullptr ? place_info->get_place_block(block_gid) : nullptr;
    if (block == nullptr) {
        return;
    }
    const auto mapped = m_element_section_map.find(block->get_element_enum());
    const int block_section = mapped != m_element_section_map.end() ? mapped->second : HSSI_SECTION_UNMAPPED;
    // A block that belongs to another section, or to none yet, ends the descent, so its children
    // are not visited either. This keeps, for example, the REs of core fabric blocks out of a
    // transceiver parent's sets.
    if (block_section != section_enum) {
        return;
    }
    if (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation = block->get_physical_implementation()) {
        if (const DYGR_BLK_TYPE_INFO* block_type = implementation->get_block_type_info()) {
            for (DEV_ELEMENT_ENUM re_type : block_type->get_blc_re_types()) {
                if (re_type != 0) {
                    re_types.insert(re_type);
                    m_element_section_map[re_type] = section_enum;
                }
            }
        }
        for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
            if (port.matches_wysiwyg_port() && port.get_element_enum() != DEV_ELEMENT_NONE &&
                port_has_route_type(port, HSSI_PORT_ROUTE_TYPE_RE)) {
                port_re_types.insert(port.get_element_enum());
                m_element_section_map[port.get_element_enum()] = section_enum;
            }
        }
    }
    const DEV_DIE_INFO* die_info = get_die_info();
    const DEV_ELEMENT_DESC* desc = die_info != nullptr ? die_info->get_element_desc(block_gid) : nullptr;
    if (desc != nullptr && desc->is_valid_bool_enum(HSSI_ELEMENT_BOOL_HIERARCHICAL) &&
        desc->get_bool_data(HSSI_ELEMENT_BOOL_HIERARCHICAL)) {
        if (const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = get_block_hierarchy_info()) {
            for (DEV_GLOBAL_ID child = hierarchy->get_first_child(block_gid); child != DEV_ILLEGAL_GLOBAL_ID;
                 child = hierarchy->get_next_sibling(child)) {
                register_block_re_types(re_types, port_re_types, child, section_enum);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Routing graph

void HSSI_DEVICE_INFO::collect_unmodelled_hssi_elements(const HSSI_ELEMENT_ENUM_SET& elements_to_model) {
    // Starts from an empty set, so elements from an earlier call do not linger. What remains is
    // the transceiver block types minus those to be modelled.
    m_unmodelled_hssi_elements = HSSI_ELEMENT_ENUM_SET();
    for (DEV_ELEMENT_ENUM element : m_section_block_types[HSSI_SECTION_TRANSCEIVER]) {
        if (!elements_to_model.contains(element)) {
            m_unmodelled_hssi_elements.insert(element);
        }
    }
}

// Builds the graph and then everything derived from it, in an order that matters. Wire elements
// are bypassed before ports are looked at, port records exist before they are sorted, and the maps
// of both directions are complete before entries are removed from them. The flag that marks the
// graph as built is set last. The profile bin opened here is closed by hand at the end, so a
// return added in between would have to close it as well.
void HSSI_DEVICE_INFO::build_routing_graph(const HINF_DEVICE_DATA* device_data, bool te_test_atom_modelled) {
    GEN_PROFILE_BINS::open_with_tag("HSSI", "HSSI_DEVICE_INFO::build_routing_graph", 0x7fffffff);

    m_routing_graph.build();
    static const bool remove_wire_routing = cfg_is_on("hssi_device_info_remove_wire_routing", true);
    if (remove_wire_routing) {
        m_routing_graph.bypass_wire_elements(DEV_ELEMENT_WIRE);
    }
    if (m_with_pld_routing) {
        tag_pld_to_periph_iports();
        tag_periph_to_pld_oports();
    }
    build_port_re_info();

    // One walk serves all the map builders of the two blocks below and is dropped after them. It
    // holds on to the graph, and port_group_walk hands it out while it exists.
    m_port_group_walk = std::make_unique<HSSI_PORT_GROUP_WALK>(
        m_routing_graph, HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC));
    // Each sorted copy lives only while its side's maps are built: on a small fabric the port
    // records are much of the graph, and the heap peak of the build.
    {
        const std::vector<HSSI_PORT_RE_INFO> sorted_oports = sort_by_port_order(m_oport_re_info_array, false);
        if (te_test_atom_modelled) {
            build_te_test_atom_oports_reaching_io(sorted_oports);
            build_te_test_atom_oport_dst_iport_set_map(sorted_oports);
        }
        build_oport_dst_iport_set_map(sorted_oports);
        build_oports_driving_core(sorted_oports);
    }
    {
        const std::vector<HSSI_PORT_RE_INFO> sorted_iports = sort_by_port_order(m_iport_re_info_array, true);
        if (te_test_atom_modelled) {
            build_te_test_atom_iport_src_oport_set_map(sorted_iports);
            // Waits for the second block because it works on the test atom's port maps, of which
            // the output side is built in the first block and the input side just above.
            complete_te_test_atom_port_maps();
        }
        build_iport_src_oport_set_map(sorted_iports);
        build_iports_driven_by_core(sorted_iports);
    }
    m_port_group_walk.reset();

    // Needs the maps of both directions and the set of input ports driven by the core, so it
    // cannot move up. Port sets and bundles are built after it and so follow the trimmed maps.
    remove_io_srcs_for_dsts_driven_by_core();
    build_dcm_port_sets();
    build_logical_port_bundles(device_data);

    tag_reachable_by_hssi_iport();
    tag_reachable_by_hssi_oport();
    tag_reachable_by_any_iport();
    tag_reachable_by_any_oport();

    // The family test is made on the current device of the device manager, not on m_device. With
    // no current device this tagging is skipped.
    if (const DEV_DEVICE* current = DMGR_UTILITY::get_current_device()) {
        if (const DEV_BASIC_INFO* basic_info = current->get_basic_info()) {
            const DEV_PART_MANAGER parts;
            const DEV_DEVICE_ENUM device = basic_info->get_device_enum();
            if (parts.get_base_family_of(device) == HSSI_FAMILY_ZC_OR_ZE_29 &&
                (parts.test_device_trait_of(device, HSSI_DEVICE_TRAIT_HSSI_ALWAYS) ||
                 basic_info->get_family_enum() == HSSI_FAMILY_ZE)) {
                tag_reachable_by_top_blc_port();
            }
        }
    }
    if (m_with_pld_routing) {
        build_shared_iport_info_from_pld();
    }

    // Follows the last of the tagging passes, so the queue's memory is not given up while there is
    // still work to do on the graph.
    m_routing_graph.shrink_bfs_queue();
    m_routing_graph_built = true;
    GEN_PROFILE_BINS::close();
}

// During build_routing_graph this gives the shared walk. At other times it constructs one inside
// the caller's optional, replacing whatever was there, so the reference is good only as long as
// that optional lives and is not reset.
HSSI_PORT_GROUP_WALK& HSSI_DEVICE_INFO::port_group_walk(std::optional<HSSI_PORT_GROUP_WALK>& own) {
    if (m_port_group_walk != nullptr) return *m_port_group_walk;
    return own.emplace(m_routing_graph, HSSI_ROUTING_GRAPH::section_bit(HSSI_SECTION_CORE_FABRIC));
}

// For input ports of transceiver blocks that the core can drive, takes the IO input buffer out of
// their sources. If such a port has the sources {IO buffer, A}, only A remains, and the port also
// disappears from the buffer's destinations. Ports listed by the device data as IO source ports
// keep the link. Devices without a DCM element are left alone.
void HSSI_DEVICE_INFO::remove_io_srcs_for_dsts_driven_by_core() {
    static const bool enabled = cfg_is_on("hssi_device_info_remove_io_srcs_for_dsts_driven_by_core", true);
    if (!enabled || !has_dcm_element()) {
        return;
    }
    const OPORT io_source(DEV_ELEMENT_IO_INPUT_BUFFER, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0);
    // Looked up once for all ports. Erasing from the set inside the entry does not invalidate the
    // map iterator, so it stays usable through the loops.
    const auto io_destinations = m_oport_dst_iport_set_map.find(io_source);
    const HINF_CONST_ARRAY<HINF_IO_SOURCE_IPORT_INFO> kept_iports = m_device_data->get_io_source_iport_infos();

    for (const auto& [element, ports] : m_iports_driven_by_core) {
        if (m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(element) == 0) {
            continue;
        }
        for (const auto& [port_type, port_index] : ports) {
            const IPORT iport(element, static_cast<DB_INPUT_PORT_TYPE>(port_type), port_index);
            const auto sources = m_iport_src_oport_set_map.find(iport);
            // A port with no source entry is passed over entirely, and the buffer's destination
            // set is not touched for it.
            if (sources == m_iport_src_oport_set_map.end()) {
                continue;
            }
            const bool kept = std::any_of(kept_iports.begin(), kept_iports.end(),
                                          [&](const HINF_IO_SOURCE_IPORT_INFO& info) { return info.m_iport == iport; });
            if (kept) {
                continue;
            }
            // Both directions are edited together so that the two maps keep describing the same
            // links. Erasing an absent key does nothing, and an entry whose set becomes empty
            // stays in the map.
            sources->second.erase(io_source);
            if (io_destinations != m_oport_dst_iport_set_map.end()) {
                io_destinations->second.erase(iport);
            }
        }
    }
}
