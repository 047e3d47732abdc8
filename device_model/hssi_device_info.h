// The transceiver view of the current part: which element types belong to which device
// section, which routing elements (REs) form the transceiver routing graph, which block
// ports connect to which, and the pads and powered-down quads. Built once per part by the
// HSSI utility (HSSI_UTIL::init) and queried from nearly everywhere afterwards.
#pragma once

#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_port_re_info.h"
#include "device_model/hssi_routing_graph.h"
#include "foundation/hssi_element_enum_set.h"
#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class DEV_BASIC_INFO;
class DEV_DEVICE;
class DEV_DIE_INFO;
class DEV_PAD_INFO;
class DEV_POWER_SUPPLY_INFO;
class DYGR_BLK_PHYSICAL_IMPLEMENTATION;
class DYGR_BLOCK_HIERARCHY_INFO;
class DYGR_PLACE_INFO;
class DYGR_ROUTE_INFO;
class HSSI_PORT_GROUP_WALK;
class HSSI_ROUTING_GRAPH_VISITED_SET;
struct HSSI_DEVICE_INFO_TRANSIENT_DATA;

// A test-only way to set up the state of a device information as a fixture; defined under tests/.
struct HSSI_DEVICE_INFO_TEST_ACCESS;

class HSSI_DEVICE_INFO {
public:
    using IPORT = HINF_ELEMENT_IPORT_INFO;
    using OPORT = HINF_ELEMENT_OPORT_INFO;
    using ELEMENT_SET = std::set<DEV_ELEMENT_ENUM>;
    using OPORT_DST_IPORT_SET_MAP = std::map<OPORT, std::set<IPORT>>;
    using IPORT_SRC_OPORT_SET_MAP = std::map<IPORT, std::set<OPORT>>;
    // Element -> {output-port type symbol, index} / {input-port type, index}.
    using ELEMENT_OPORT_SYMBOLS = std::map<DEV_ELEMENT_ENUM, std::set<std::pair<uint32_t, uint16_t>>>;
    using ELEMENT_IPORT_TYPES = std::map<DEV_ELEMENT_ENUM, std::set<std::pair<int32_t, uint16_t>>>;

    HSSI_DEVICE_INFO(DEV_DEVICE* device, const HINF_DEVICE_DATA* device_data, int with_pld_routing,
                     bool logical_port_bundles_default);
    virtual ~HSSI_DEVICE_INFO();
    HSSI_DEVICE_INFO(const HSSI_DEVICE_INFO&) = delete;
    HSSI_DEVICE_INFO& operator=(const HSSI_DEVICE_INFO&) = delete;

    // Registers the part's element types and REs and builds everything derived from them.
    // `without_routing` leaves out the RE registration, the routing graph and the port model.
    void init(const HSSI_ELEMENT_ENUM_SET& elements_to_model, bool without_routing);

    // --- what the phases after the build change; the rest is written by the build alone ---
    // Device clean-up: frees the routing graph; the next HSSI_UTIL::init then builds a new
    // device information instead of keeping this one.
    void release_routing_graph();
    // The design builder's count of the core links left to a unique port mapping.
    void reset_path_counts();
    void count_pld_to_hssi_path() { ++m_pld_to_hssi_path_cnt; }
    void count_hssi_to_pld_path() { ++m_hssi_to_pld_path_cnt; }
    // An atom driving an input port of a unique mapping, which therefore got no core link.
    void note_unique_iport_source_atom(int atom_id) { m_unique_iport_source_atom_ids.insert(atom_id); }
    // The output of an inserted atom whose core-clock promotion the user may not override: it
    // gets no link to the core fabric.
    void add_promoted_clock_oterm(CDB_ATOM_OTERM* oterm) { m_promoted_clock_oterms.insert(oterm); }

    // --- the part (read from the device on every call) ---
    // The device this information describes.
    DEV_DEVICE* get_device() const { return m_device; }
    DEV_BASIC_INFO* get_basic_info() const;
    DEV_DIE_INFO* get_die_info() const;
    DEV_PAD_INFO* get_pad_info() const;
    DEV_POWER_SUPPLY_INFO* get_power_supply_info() const;
    DYGR_PLACE_INFO* get_place_info() const;
    const DYGR_BLOCK_HIERARCHY_INFO* get_block_hierarchy_info() const;
    DYGR_ROUTE_INFO* get_route_info() const;
    const HSSI_ROUTING_GRAPH& get_routing_graph() const { return m_routing_graph; }
    bool is_routing_graph_built() const { return m_routing_graph_built; }
    int get_pld_to_hssi_path_cnt() const { return m_pld_to_hssi_path_cnt; }
    int get_hssi_to_pld_path_cnt() const { return m_hssi_to_pld_path_cnt; }
    const std::set<int>& unique_iport_source_atom_ids() const { return m_unique_iport_source_atom_ids; }
    bool is_promoted_clock_oterm(CDB_ATOM_OTERM* oterm) const { return m_promoted_clock_oterms.count(oterm) != 0; }
    bool has_dcm_element() const;
    // The element's boolean datum when the part knows the element and the datum is valid
    // for it, else `default_value`.
    bool get_element_bool_data(DEV_ELEMENT_ENUM element, int datum, bool default_value) const;

    // --- switches, fixed at construction ---
    bool with_pld_routing() const { return m_with_pld_routing; }
    bool logical_port_bundles_enabled() const { return m_enable_logical_port_bundles; }
    bool io_to_te_test_atom_enabled() const { return m_enable_io_to_te_test_atom; }
    bool promote_te_test_atom_dcm_clocks_enabled() const { return m_enable_promote_te_test_atom_dcm_clocks; }
    bool re_reduction_disabled() const { return m_disable_re_reduction; }

    // --- sections ---
    bool is_element_in_section(DEV_ELEMENT_ENUM element, int section_enum) const;
    bool is_hssi_section_element(DEV_ELEMENT_ENUM element) const {
        return m_section_block_types[HSSI_SECTION_TRANSCEIVER].count(element) != 0;
    }
    bool is_hssi_subblock_element(DEV_ELEMENT_ENUM element) const { return m_hssi_subblock_types.count(element) != 0; }
    const ELEMENT_SET& section_element_set(int section_enum) const {
        check_section(section_enum);
        return m_section_block_types[static_cast<size_t>(section_enum)];
    }
    const ELEMENT_SET& section_re_types(int section_enum) const {
        check_section(section_enum);
        return m_section_re_types[static_cast<size_t>(section_enum)];
    }
    const ELEMENT_SET& section_port_re_types(int section_enum) const {
        check_section(section_enum);
        return m_section_port_re_types[static_cast<size_t>(section_enum)];
    }
    const std::map<DEV_ELEMENT_ENUM, int>& element_section_map() const { return m_element_section_map; }
    const ELEMENT_SET& hssi_subblock_types() const { return m_hssi_subblock_types; }
    // Transceiver elements the design does not use: they have no port model.
    const HSSI_ELEMENT_ENUM_SET& unmodelled_hssi_elements() const { return m_unmodelled_hssi_elements; }

    // A pass of build_routing_graph: a transceiver input that the core fabric drives
    // loses the I/O input buffer as a source, unless the device data keeps it.
    void remove_io_srcs_for_dsts_driven_by_core();

    // Element-type collectors over the device graph.
    void collect_subblock_element_types(ELEMENT_SET& element_types,
                                        const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation) const;
    void collect_block_type_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types, DEV_ELEMENT_ENUM element) const;
    void collect_implementation_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types,
                                         const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation) const;
    void register_block_re_types(ELEMENT_SET& re_types, ELEMENT_SET& port_re_types, uint32_t block_gid,
                                 int section_enum);

    // --- the port model (valid once the routing graph is built; empty before) ---
    // Port RE records, sorted by RE gid, one per gid.
    const std::vector<HSSI_PORT_RE_INFO>& iport_re_info_array() const { return m_iport_re_info_array; }
    const std::vector<HSSI_PORT_RE_INFO>& oport_re_info_array() const { return m_oport_re_info_array; }
    const std::set<IPORT>& iports_with_route_info() const { return m_iports_with_route_info; }
    const std::set<OPORT>& oports_with_route_info() const { return m_oports_with_route_info; }
    const OPORT_DST_IPORT_SET_MAP& oport_dst_iport_set_map() const { return m_oport_dst_iport_set_map; }
    const IPORT_SRC_OPORT_SET_MAP& iport_src_oport_set_map() const { return m_iport_src_oport_set_map; }
    const ELEMENT_OPORT_SYMBOLS& oports_driving_core() const { return m_oports_driving_core; }
    const ELEMENT_IPORT_TYPES& iports_driven_by_core() const { return m_iports_driven_by_core; }
    const OPORT_DST_IPORT_SET_MAP& te_test_atom_oport_dst_iport_set_map() const {
        return m_te_test_atom_oport_dst_iport_set_map;
    }
    const IPORT_SRC_OPORT_SET_MAP& te_test_atom_iport_src_oport_set_map() const {
        return m_te_test_atom_iport_src_oport_set_map;
    }
    const ELEMENT_OPORT_SYMBOLS& te_test_atom_oports_reaching_io() const { return m_te_test_atom_oports_reaching_io; }
    const std::set<OPORT>& logical_bundle_oports() const { return m_logical_bundle_oports; }
    const std::set<IPORT>& logical_bundle_iports() const { return m_logical_bundle_iports; }
    const std::deque<std::set<IPORT>>& shared_iport_sets() const { return m_shared_iport_sets; }
    const std::map<IPORT, std::set<IPORT>*>& shared_iport_info_map() const { return m_shared_iport_info_map; }
    const std::set<OPORT>& unique_oport_mappings() const { return m_unique_oport_mappings; }
    const std::set<IPORT>& unique_iport_mappings() const { return m_unique_iport_mappings; }
    const std::set<OPORT>& oports_to_dcm() const { return m_oports_to_dcm; }
    const std::set<IPORT>& iports_from_dcm() const { return m_iports_from_dcm; }
    const std::set<OPORT>& te_test_atom_oports_to_dcm() const { return m_te_test_atom_oports_to_dcm; }
    const std::set<IPORT>& te_test_atom_iports_from_dcm() const { return m_te_test_atom_iports_from_dcm; }

    // --- port look-ups (valid once the routing graph is built; null or false before) ---
    // The record of an RE gid; null when no record has exactly that gid.
    const HSSI_PORT_RE_INFO* find_iport_re_info(uint32_t re_gid) const;
    const HSSI_PORT_RE_INFO* find_oport_re_info(uint32_t re_gid) const;
    const std::set<IPORT>* find_oport_dst_iport_set(const OPORT& oport) const;
    const std::set<OPORT>* find_iport_src_oport_set(const IPORT& iport) const;
    const std::set<OPORT>* find_te_test_atom_iport_src_oport_set(const IPORT& iport) const;
    // The two port-type pairs that are never linked, whatever the elements and indexes.
    static bool is_excluded_link_port_pair(const OPORT& oport, const IPORT& iport);
    // Keys of a record: {element of its block, port type, index}.
    IPORT iport_key_of(const HSSI_PORT_RE_INFO& record) const;
    OPORT oport_key_of(const HSSI_PORT_RE_INFO& record) const;

    // --- port queries ---
    bool are_ports_mapped(const OPORT& oport, const IPORT& iport) const;
    // Through the routing, or through a rotated variant of the input port.
    bool is_iport_driven_by_oport(const IPORT& iport, const OPORT& oport) const;
    // Through the routing, a rotated variant of the input port, or (with also_rotate_oport)
    // a rotated variant of the output port.
    bool does_oport_drive_iport(const OPORT& oport, const IPORT& iport, bool also_rotate_oport) const;
    bool iport_lacks_route_info(const IPORT& iport) const;
    bool oport_lacks_route_info(const OPORT& oport) const;
    bool has_unique_oport_mapping(const OPORT& oport) const;
    bool has_unique_iport_mapping(const IPORT& iport) const;
    bool is_iport_driven_by_core(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type, uint16_t port_index) const;
    bool does_oport_drive_core(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index) const;
    bool is_iport_in_logical_bundle(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type, uint16_t port_index) const;
    bool is_oport_in_logical_bundle(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index) const;
    bool is_te_test_atom_iport_driven_by_oport(const OPORT& oport, const IPORT& iport) const;
    bool does_te_test_atom_oport_drive_iport(const OPORT& oport, const IPORT& iport) const;
    bool does_te_test_atom_oport_reach_io(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                          uint16_t port_index) const;
    // The smallest input port of the port's shared group, or the port itself when it has none.
    IPORT get_shared_iport_representative(const IPORT& iport) const;
    // Merges groups of input ports fed by one fabric node into the stored sets and indexes them.
    static void merge_shared_iport_groups(const std::set<std::set<IPORT>>& groups,
                                          std::deque<std::set<IPORT>>* shared_iport_sets,
                                          std::map<IPORT, std::set<IPORT>*>* shared_iport_info_map);
    // Output port -> its one destination / input port -> its one source, for the ports mapped
    // uniquely over every block of their element.
    void build_unique_oport_to_dst_iport_map(std::map<OPORT, IPORT>* oport_to_dst_iport_map) const;
    void build_unique_iport_to_src_oport_map(std::map<IPORT, OPORT>* iport_to_src_oport_map) const;

    // --- pads, I/O standards and powered-down quads ---
    // The allowed standards of an atom's port (its port-type symbol name).
    const std::vector<DEV_IO_STANDARD_ENUM>& get_port_io_standards(const std::string& port_name, CDB_ATOM_NODE* atom);
    const std::vector<DEV_IO_STANDARD_ENUM>& get_tile_category_io_standards(const std::string& tile,
                                                                            const std::string& category);
    const std::map<std::string, std::vector<DEV_IO_STANDARD_ENUM>>& port_io_standards() const {
        return m_port_io_standards;
    }
    const std::map<std::pair<std::string, std::string>, std::vector<DEV_IO_STANDARD_ENUM>>&
    tile_category_io_standards() const {
        return m_tile_category_io_standards;
    }
    // True for a block of a powered-down quad (unless its element is exempt).
    bool is_gid_disabled(uint32_t gid) const;
    bool is_powered_down_quad(const std::string& quad_name) const;
    // Bank name -> the pins assigned to power it down.
    std::map<std::string, std::vector<std::string>> powered_down_quad_pins() const;

private:
    friend struct HSSI_DEVICE_INFO_TEST_ACCESS;
    // One side of the port model, input ports or output ports (hssi_device_info_port_side.h).
    template <bool INPUT> struct PORT_SIDE;

    static void check_section(int section_enum);

    // Steps of init.
    void init_transient_data(HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data, const HINF_DEVICE_DATA* device_data);
    void show_transient_data_for_init(const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data) const;
    void register_core_fabric_elements();
    void register_block_element_type(DEV_ELEMENT_ENUM element, int section_enum, bool without_routing);
    void register_block_hierarchy(uint32_t block_gid, int section_enum);
    void register_re_element_type(DEV_ELEMENT_ENUM element, int section_enum, uint32_t extra_flags,
                                  const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data);
    void register_re_elements_of_re_type(int re_type, int section_enum, uint32_t extra_flags,
                                         const HSSI_DEVICE_INFO_TRANSIENT_DATA* transient_data);
    void collect_hssi_subblock_types(const DYGR_BLK_PHYSICAL_IMPLEMENTATION* physical_implementation);
    void add_re_nodes_of_element(DEV_ELEMENT_ENUM re_element, uint32_t flags);

    // The routing graph and the port model built on it.
    void collect_unmodelled_hssi_elements(const HSSI_ELEMENT_ENUM_SET& elements_to_model);
    void build_routing_graph(const HINF_DEVICE_DATA* device_data, bool te_test_atom_modelled);

    // Passes of build_routing_graph (in their order there).
    void tag_pld_to_periph_iports();
    void tag_periph_to_pld_oports();
    void build_port_re_info();
    void build_element_port_re_info(DEV_ELEMENT_ENUM block_type);
    // A copy of port RE records sorted by the port order, so that the bits of one port of one
    // element type stand together over all blocks of the type.
    std::vector<HSSI_PORT_RE_INFO> sort_by_port_order(const std::vector<HSSI_PORT_RE_INFO>& records,
                                                      bool input_records) const;
    void build_te_test_atom_oports_reaching_io(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports);
    void build_te_test_atom_oport_dst_iport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports);
    void build_oport_dst_iport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports);
    void build_oports_driving_core(const std::vector<HSSI_PORT_RE_INFO>& sorted_oports);
    void build_te_test_atom_iport_src_oport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports);
    void complete_te_test_atom_port_maps();
    void build_iport_src_oport_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports);
    void build_iports_driven_by_core(const std::vector<HSSI_PORT_RE_INFO>& sorted_iports);
    void build_dcm_port_sets();
    void build_logical_port_bundles(const HINF_DEVICE_DATA* device_data);
    void tag_reachable_by_hssi_iport();
    void tag_reachable_by_hssi_oport();
    void tag_reachable_by_any_iport();
    void tag_reachable_by_any_oport();
    void tag_reachable_by_top_blc_port();
    void build_shared_iport_info_from_pld();
    // Steps of init for the pads and the powered-down quads.
    bool init_powered_down_quads();
    void build_pad_io_standard_table();

    // Steps of the rotation-aware port queries.
    bool is_rotated_iport_driven_by_oport(const OPORT& oport, const IPORT& iport) const;
    bool does_rotated_oport_drive_iport(const OPORT& oport, const IPORT& iport) const;

    // The mirrored passes, each written once for both directions: FANIN starts at input ports and
    // walks fan-ins to output ports, fan-out the other way round.
    template <bool FANIN> void build_port_set_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_records);
    template <bool FANIN> void build_core_ports(const std::vector<HSSI_PORT_RE_INFO>& sorted_records);
    template <bool FANIN> void build_dcm_ports(const std::vector<DEV_GLOBAL_ID>& dcm_gids);
    template <bool FANIN, typename MAP> void build_unique_port_map(MAP* unique_map) const;
    template <bool FANIN> void tag_boundary_nodes(uint32_t bits, const char* trace_format, uint32_t trace_flag);
    template <bool FANIN> void tag_reachable_by_hssi_port();
    template <bool FANIN> void tag_reachable_by_any_port();
    template <bool FANIN> void build_te_test_atom_port_map(const std::vector<HSSI_PORT_RE_INFO>& sorted_records);
    template <bool FANIN> void complete_te_test_atom_port_map();

    // Helpers of the passes.
    bool io_to_te_test_atom_filtered() const;
    template <bool INPUT> const HSSI_PORT_RE_INFO* find_port_re_info(uint32_t re_gid) const;
    // {element of the record's block, port type, index}.
    template <bool INPUT> auto port_key_of(const HSSI_PORT_RE_INFO& record) const;
    // Replaces the gid list with what the records of the group reach (the walk's memory of the
    // core fabric is shared by the groups of one pass).
    // The walk of the port-map passes: the one of the routing-graph build, whose memory of the core
    // fabric all its port-map passes share (no flag changes between them), or else `own`.
    HSSI_PORT_GROUP_WALK& port_group_walk(std::optional<HSSI_PORT_GROUP_WALK>& own);
    template <bool FANIN>
    void collect_group_res(const std::vector<HSSI_PORT_RE_INFO>& records, size_t begin, size_t end,
                           uint32_t collect_bits, HSSI_PORT_GROUP_WALK& walk, std::vector<DEV_GLOBAL_ID>& gids) const;

    DEV_DEVICE* m_device;
    const HINF_DEVICE_DATA* m_device_data;
    std::map<DEV_ELEMENT_ENUM, int> m_element_section_map;
    std::array<ELEMENT_SET, HINF_DEVICE_SECTION_MAX> m_section_block_types;
    std::array<ELEMENT_SET, HINF_DEVICE_SECTION_MAX> m_section_re_types;
    std::array<ELEMENT_SET, HINF_DEVICE_SECTION_MAX> m_section_port_re_types;
    ELEMENT_SET m_hssi_subblock_types;
    HSSI_ROUTING_GRAPH m_routing_graph;
    std::unique_ptr<HSSI_PORT_GROUP_WALK> m_port_group_walk;  // during the port-map passes of the build
    std::vector<HSSI_PORT_RE_INFO> m_iport_re_info_array;
    std::vector<HSSI_PORT_RE_INFO> m_oport_re_info_array;
    OPORT_DST_IPORT_SET_MAP m_oport_dst_iport_set_map;
    IPORT_SRC_OPORT_SET_MAP m_iport_src_oport_set_map;
    OPORT_DST_IPORT_SET_MAP m_te_test_atom_oport_dst_iport_set_map;
    IPORT_SRC_OPORT_SET_MAP m_te_test_atom_iport_src_oport_set_map;
    ELEMENT_IPORT_TYPES m_iports_driven_by_core;
    ELEMENT_OPORT_SYMBOLS m_oports_driving_core;
    ELEMENT_OPORT_SYMBOLS m_te_test_atom_oports_reaching_io;
    std::set<OPORT> m_logical_bundle_oports;
    std::set<IPORT> m_logical_bundle_iports;
    std::set<IPORT> m_iports_with_route_info;
    std::set<OPORT> m_oports_with_route_info;
    // A deque, so that the pointers of m_shared_iport_info_map stay valid as groups are added.
    std::deque<std::set<IPORT>> m_shared_iport_sets;
    std::map<IPORT, std::set<IPORT>*> m_shared_iport_info_map;
    std::set<OPORT> m_unique_oport_mappings;
    std::set<IPORT> m_unique_iport_mappings;
    std::set<OPORT> m_oports_to_dcm;
    std::set<IPORT> m_iports_from_dcm;
    std::set<OPORT> m_te_test_atom_oports_to_dcm;
    std::set<IPORT> m_te_test_atom_iports_from_dcm;
    std::set<int> m_unique_iport_source_atom_ids;
    HSSI_ELEMENT_ENUM_SET m_unmodelled_hssi_elements;
    bool m_with_pld_routing;
    bool m_enable_logical_port_bundles;
    bool m_enable_io_to_te_test_atom;
    bool m_enable_promote_te_test_atom_dcm_clocks;
    bool m_routing_graph_built;
    bool m_disable_re_reduction;
    int m_pld_to_hssi_path_cnt = 0;
    int m_hssi_to_pld_path_cnt = 0;
    std::unordered_set<uint32_t> m_disabled_top_blc_gids;
    // Quad (bank) name -> its bond records as the platform reports them: the pins assigned OFF.
    std::map<std::string, std::vector<std::string>> m_powered_down_quads;
    std::set<CDB_ATOM_OTERM*> m_promoted_clock_oterms;
    std::map<std::string, std::vector<DEV_IO_STANDARD_ENUM>> m_port_io_standards;
    std::map<std::pair<std::string, std::string>, std::vector<DEV_IO_STANDARD_ENUM>> m_tile_category_io_standards;
    std::vector<DEV_IO_STANDARD_ENUM> m_no_io_standards;
};

// True when the base family of the suite's current device is 52 or 29.
bool hssi_is_zc_or_ze_base_family();

// The element of the die's element description of a gid; 0 when the gid has none.
DEV_ELEMENT_ENUM hssi_element_enum_of_gid(const DEV_DIE_INFO* die_info, uint32_t gid);
// The element a placement block stands for: the element itself, except that a TE_TEST_ATOM
// block stands for the element its die string datum HSSI_DIE_STRING_MAPPED_ELEMENT names (the generic element when the
// name holds none; TE_TEST_ATOM itself without the datum).
DEV_ELEMENT_ENUM hssi_mapped_block_element(const DEV_DIE_INFO* die_info, DEV_ELEMENT_ENUM element, uint32_t block_gid);
// Rank of a tile name by the tile code it begins with (0 for none); later-generation tiles
// (rank 3 and up of the first code in the name) keep their pad function names whole.
int hssi_tile_rank(const std::string& tile);
bool hssi_is_later_generation_tile(const std::string& tile);
