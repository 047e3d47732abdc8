// The transceiver device data of a family: the element lists, cluster descriptions and
// port-rotation records that the device-data library supplies beside the device
// database. Lists come as counted arrays (HINF_CONST_ARRAY); indexing outside one is an
// internal error.
//
// The stand-in builds a HINF_DEVICE_DATA from a plain description (HINF_DEVICE_DATA_DESC,
// every list a vector that a builder fills field by field). A synthetic device registers
// the description of its family (hinf_device_data_testing.h); hinf_device_data_create
// makes a device data from the registered description.
#pragma once

#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_power_enums.h"
#include "platform/hinf/hinf_core_clock_data.h"
#include "platform/hinf/hinf_port_info.h"
#include "platform/hinf/hinf_refclk_divider_info.h"
#include "platform/vsym/vsym.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Device sections: element lists carry a section number below this.
inline constexpr int HINF_DEVICE_SECTION_MAX = 7;

// ---------------------------------------------------------------------------------------
// Records as the device data hands them out.

// Element types of one device section and the RE types (integer element datum 20)
// whose RE elements belong to it.
struct HINF_SECTION_INFO {
    int m_section = 0;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> m_elements;
    HINF_CONST_ARRAY<int> m_re_types;
};

// Where the core fabric meets the periphery: REs of these RE types and of the two
// element lists are usable only at valid core-interface locations (whose interface name
// is empty or begins with one of the listed names); REs of the no-fan-out core elements
// get no fan-outs.
struct HINF_CORE_INTERFACE_INFO {
    HINF_CONST_ARRAY<int> m_re_types;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> m_elements;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> m_additional_elements;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> m_no_fanout_core_elements;
    HINF_CONST_ARRAY<std::string> m_interface_names;
};

// One connection of a cluster description: a source block's output port to a
// destination block's input port, with the cluster kind on either side.
struct HINF_CLUSTER_INFO {
    DEV_ELEMENT_ENUM m_src_element{};
    DB_OUTPUT_PORT_TYPE m_src_oport{};
    HINF_CLUSTER_TYPE_ENUM m_src_cluster_type = HINF_CLUSTER_TYPE_NONE;
    DEV_ELEMENT_ENUM m_dst_element{};
    DB_INPUT_PORT_TYPE m_dst_iport{};
    HINF_CLUSTER_TYPE_ENUM m_dst_cluster_type = HINF_CLUSTER_TYPE_NONE;
};

// A cluster description: blocks joined by these connections form one cluster.
struct HINF_CLUSTER_RECORD {
    HINF_CLUSTER_TYPE_ENUM m_cluster_type = HINF_CLUSTER_TYPE_NONE;
    HINF_CONST_ARRAY<HINF_CLUSTER_INFO> m_connections;
};

// Input ports of one element that the router may exchange; the designated port (type
// DB_INPUT_PORT_TYPE's maximum for none) is the preferred one.
// The block selects the port in use through enum parameters: m_enum_values[i] (parallel to m_iports,
// empty when the device data names none) is the value that selects port i, for each of m_parameters.
struct HINF_IPORT_ROTATION_INFO {
    DEV_ELEMENT_ENUM m_element{};
    HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX> m_iports;
    HINF_IPORT_TYPE_INDEX m_designated_port{};
    HINF_CONST_ARRAY<int> m_enum_values;
    HINF_CONST_ARRAY<uint32_t> m_parameters;
};

// A port of a symbolic rotation group: the value that selects it for parameter P is named "P_<suffix>".
struct HINF_SYMBOLIC_IPORT {
    DB_INPUT_PORT_TYPE m_port_type{};
    uint16_t m_port_index = 0;
    std::string m_value_suffix;
};

// An input-port rotation group whose selecting parameters and values are named by text.
struct HINF_SYMBOLIC_IPORT_ROTATION_INFO {
    DEV_ELEMENT_ENUM m_element{};
    HINF_CONST_ARRAY<HINF_SYMBOLIC_IPORT> m_iports;
    HINF_CONST_ARRAY<std::string> m_parameters;
};

// A block parameter that follows an output port's index: the device data's kind code and two texts.
struct HINF_OPORT_ROTATION_PARAMETER {
    int m_kind = 0;
    std::string m_first;
    std::string m_second;
};

// An atom input that one of the atom's enumerated parameters selects: the parameter's value picks the
// input port bit (the deskew operations follow a channel's clock through it).
struct HINF_PARAM_IPORT_ROTATION_ENTRY {
    int m_value = 0;
    DB_INPUT_PORT_TYPE m_port_type{};
    uint16_t m_port_index = 0;
};

struct HINF_PARAM_IPORT_ROTATION_INFO {
    CDB_ATOM_TYPE m_atom_type{};
    CGA_ENUM_DATA_ENUM m_parameter{};
    std::vector<HINF_PARAM_IPORT_ROTATION_ENTRY> m_entries;
};

// Output ports that may be exchanged, within a cluster of the given kind (0: within
// the blocks of the first port's element).
struct HINF_OPORT_ROTATION_INFO {
    HINF_CLUSTER_TYPE_ENUM m_cluster_type = HINF_CLUSTER_TYPE_NONE;
    HINF_CONST_ARRAY<HINF_ELEMENT_OPORT_INFO> m_oports;
    HINF_CONST_ARRAY<HINF_OPORT_ROTATION_PARAMETER> m_parameters;
};

// One crossbar in front of the rotated input ports of an element.
struct HINF_CROSSBAR_INFO {
    int m_capacity = 0;
    std::string m_name;
};

// An input port of an element and the output port of the same element it is paired with.
struct HINF_PORT_PAIR_INFO {
    DEV_ELEMENT_ENUM m_element{};
    DB_OUTPUT_PORT_TYPE m_oport_type{};
    uint16_t m_oport_index = 0;
    DB_INPUT_PORT_TYPE m_iport_type{};
    uint16_t m_iport_index = 0;
};

// An output port given by its interned port-type name, and a bit of it.
struct HINF_OPORT_SYMBOL_INDEX {
    VSYM_SCOPED_SYMBOL m_port_symbol;
    uint16_t m_port_index = 0;
};

// A record of the input-port table: an input port that keeps its I/O source even where
// the core fabric drives it too.
struct HINF_IO_SOURCE_IPORT_INFO {
    HINF_ELEMENT_IPORT_INFO m_iport{};
};

// What a memory-mapped (KSMM) interface's clock channel reaches: the PLL kinds and the reference-clock
// multiplexers that must be driven in pairs, the channel's output port, the input through which PLLs
// and multiplexers take it, and per multiplexer its output toward its PLL, per PLL its input from it.
struct HINF_KSMM_CLOCK_DESC {
    DEV_ELEMENT_ENUM m_lc_pll{};
    DEV_ELEMENT_ENUM m_cdr_pll{};
    DEV_ELEMENT_ENUM m_cmu_fpll{};
    DEV_ELEMENT_ENUM m_lc_refclk_mux{};
    DEV_ELEMENT_ENUM m_cdr_refclk_mux{};
    DEV_ELEMENT_ENUM m_fpll_refclk_select{};
    DB_OUTPUT_PORT_TYPE m_clock_channel_oport{};
    DB_INPUT_PORT_TYPE m_clock_channel_iport{};
    std::map<DEV_ELEMENT_ENUM, DB_OUTPUT_PORT_TYPE> m_mux_to_pll_oports;
    std::map<DEV_ELEMENT_ENUM, DB_INPUT_PORT_TYPE> m_pll_from_mux_iports;
};

// The input-port kinds of one element kind (the device data's element input-port list).
struct HINF_ELEMENT_IPORT_LIST {
    DEV_ELEMENT_ENUM m_element{};
    std::vector<DB_INPUT_PORT_TYPE> m_iports;
};

// How a PLL kind sees its own feedback: the output-port kind that drives it back and the inputs
// (kind, index) through which it comes.
struct HINF_PLL_FEEDBACK_INFO {
    DB_OUTPUT_PORT_TYPE m_oport{};
    std::vector<HINF_IPORT_TYPE_INDEX> m_iports;
};

// ZE receive-clock distance record: the routing-element kind of the multiplexers it governs, a text
// their placer names contain, and which (quad, multiplexer) pairs are out of reach (entry quad * 6 + mux).
struct HINF_CLKRX_DISTANCE_RECORD {
    DEV_ELEMENT_ENUM m_element{};
    std::string m_name_fragment;
    bool m_out_of_reach[24] = {};
};

// ZE PLL-path input port: the block type in the low 16 bits of the first word, the input-port type in
// the second; the third word is the device data's own.
struct HINF_PLL_PATH_PORT {
    uint32_t m_element_word = 0;
    uint32_t m_port_type = 0;
    uint32_t m_reserved = 0;
};

// One analog parameter a user may set on a transceiver pin: the block that owns it, its name, its
// type ("ENUM" or "UINT") and the legal values of an "ENUM" parameter.
struct HINF_ANALOG_PARAMETER_INFO {
    DEV_ELEMENT_ENUM m_block_type{};
    std::string m_name;
    std::string m_type;
    std::vector<std::string> m_values;
};

// The banks that may be powered down together on one shoreline, for the parts of one device
// signature; each group names its banks joined by " and " in ascending order ("1A and 1C").
struct HINF_POWERED_DOWN_QUAD_GROUPS {
    std::string m_device_signature;
    std::set<std::string> m_groups;
};

// ---------------------------------------------------------------------------------------
// The description a builder fills (plain vectors and sets; copyable).

struct HINF_SECTION_DESC {
    int m_section = 0;
    std::vector<DEV_ELEMENT_ENUM> m_elements;
    std::vector<int> m_re_types;
};

struct HINF_CORE_INTERFACE_DESC {
    std::vector<int> m_re_types;
    std::vector<DEV_ELEMENT_ENUM> m_elements;
    std::vector<DEV_ELEMENT_ENUM> m_additional_elements;
    std::vector<DEV_ELEMENT_ENUM> m_no_fanout_core_elements;
    std::vector<std::string> m_interface_names;
};

struct HINF_CLUSTER_DESC {
    HINF_CLUSTER_TYPE_ENUM m_cluster_type = HINF_CLUSTER_TYPE_NONE;
    std::vector<HINF_CLUSTER_INFO> m_connections;
};

struct HINF_IPORT_ROTATION_DESC {
    DEV_ELEMENT_ENUM m_element{};
    std::vector<HINF_IPORT_TYPE_INDEX> m_iports;
    HINF_IPORT_TYPE_INDEX m_designated_port{};
};

struct HINF_OPORT_ROTATION_DESC {
    HINF_CLUSTER_TYPE_ENUM m_cluster_type = HINF_CLUSTER_TYPE_NONE;
    std::vector<HINF_ELEMENT_OPORT_INFO> m_oports;
};

// What selects the ports of an input rotation group (see HINF_IPORT_ROTATION_INFO).
struct HINF_IPORT_ROTATION_SELECT_DESC {
    std::vector<int> m_enum_values;
    std::vector<uint32_t> m_parameters;
};

struct HINF_SYMBOLIC_IPORT_ROTATION_DESC {
    DEV_ELEMENT_ENUM m_element{};
    std::vector<HINF_SYMBOLIC_IPORT> m_iports;
    std::vector<std::string> m_parameters;
};

struct HINF_DEVICE_DATA_DESC {
    // Sections and element registration.
    std::vector<HINF_SECTION_DESC> m_sections;
    std::vector<DEV_ELEMENT_ENUM> m_core_fabric_elements;
    std::vector<DEV_ELEMENT_ENUM> m_top_blc_port_re_types;
    std::vector<DEV_ELEMENT_ENUM> m_subblock_elements;
    std::set<DEV_ELEMENT_ENUM> m_excluded_re_elements;
    HINF_CORE_INTERFACE_DESC m_core_interface;
    std::vector<DEV_ELEMENT_ENUM> m_elements_to_model;
    // Port model.
    std::vector<HINF_IO_SOURCE_IPORT_INFO> m_io_source_iports;
    std::vector<HINF_ELEMENT_IPORT_INFO> m_driven_by_core_exempt_iports;
    // (source element name, destination element name, destination input-port type name)
    std::set<std::tuple<std::string, std::string, std::string>> m_excluded_connections;
    std::set<DEV_ELEMENT_ENUM> m_quad_down_exempt_elements;
    std::set<DEV_ELEMENT_ENUM> m_excluded_pld_node_elements;
    // Input ports whose connections need no route of the device (two lists; some families consult the
    // second as well).
    std::set<HINF_ELEMENT_IPORT_INFO> m_route_exempt_iports;
    std::set<HINF_ELEMENT_IPORT_INFO> m_secondary_route_exempt_iports;
    // Clusters.
    std::vector<HINF_CLUSTER_DESC> m_clusters;
    std::vector<HINF_CLUSTER_DESC> m_additional_clusters;
    std::vector<HINF_CLUSTER_INFO> m_channel_cluster_connections;
    std::vector<DEV_ELEMENT_ENUM> m_io_cluster_elements;
    DEV_IO_STANDARD_ENUM m_io_cluster_io_standard{};
    // Rotations, crossbars and port pairs.
    std::vector<HINF_IPORT_ROTATION_DESC> m_iport_rotations;
    std::vector<HINF_OPORT_ROTATION_DESC> m_oport_rotations;
    // Parallel to m_iport_rotations and m_oport_rotations (shorter: the later groups select nothing).
    std::vector<HINF_IPORT_ROTATION_SELECT_DESC> m_iport_rotation_selects;
    std::vector<std::vector<HINF_OPORT_ROTATION_PARAMETER>> m_oport_rotation_parameters;
    std::vector<HINF_SYMBOLIC_IPORT_ROTATION_DESC> m_symbolic_iport_rotations;
    // The output-clock port of the fractional PLL whose four bits an assignment may pin to one choice.
    DB_OUTPUT_PORT_TYPE m_fpll_output_clock_oport{};
    std::map<DEV_ELEMENT_ENUM, std::vector<HINF_CROSSBAR_INFO>> m_crossbars;
    std::vector<HINF_PORT_PAIR_INFO> m_port_pairs;
    // Core links.
    std::set<HINF_ELEMENT_IPORT_INFO> m_ignored_if_gnd_iports;
    std::set<DB_INPUT_PORT_TYPE> m_ignored_if_constant_iport_types;
    std::set<HINF_ELEMENT_IPORT_INFO> m_core_clock_promoted_iports;
    std::set<HINF_ELEMENT_OPORT_INFO> m_core_clock_promoted_oports;
    bool m_has_clock_port_lists = false;
    std::vector<HINF_ELEMENT_IPORT_INFO> m_clock_iports;
    std::vector<HINF_ELEMENT_OPORT_INFO> m_clock_oports;
    std::vector<DEV_ELEMENT_ENUM> m_p2x_route_element_types;
    std::vector<CDB_ATOM_TYPE> m_p2x_atom_types;
    HINF_CORE_CLOCK_DESC m_core_clock;
    // Part and tiles.
    std::string m_default_tile_name;
    std::map<DEV_PART_ENUM, std::string> m_part_tile_names;
    std::vector<DEV_ELEMENT_ENUM> m_mergeable_elements;
    std::vector<DEV_ELEMENT_ENUM> m_tile_element_types;
    std::vector<DEV_ELEMENT_ENUM> m_channel_element_types;
    std::vector<DEV_ELEMENT_ENUM> m_channel_location_element_types;
    // Element roles: what a memory-mapped interface reconfigures.
    std::vector<DEV_ELEMENT_ENUM> m_tx_channel_elements;
    std::vector<DEV_ELEMENT_ENUM> m_rx_channel_elements;
    DEV_ELEMENT_ENUM m_lc_pll_element{};
    std::vector<DEV_ELEMENT_ENUM> m_master_cgb_elements;
    HINF_KSMM_CLOCK_DESC m_ksmm_clock;
    // Reference-clock paths.
    HINF_REFCLK_DESC m_refclk;
    // Buffers the fitter inserts: the PMA RX buffer behind an RX pin used as a reference clock (the
    // input the pin drives, the output that feeds the transceiver blocks, its element and the
    // elements it feeds) and the PMA TX buffer on a reserved TX pin.
    HINF_IPORT_TYPE_INDEX m_rx_buf_refclk_iport{};
    DB_OUTPUT_PORT_TYPE m_rx_buf_refclk_oport{};
    uint16_t m_rx_buf_refclk_oport_index = 0;
    DEV_ELEMENT_ENUM m_rx_buf_element{};
    std::vector<DEV_ELEMENT_ENUM> m_rx_buf_fanout_elements;
    CDB_ATOM_BASIC_TYPE m_rx_buf_atom_type{};
    CDB_ATOM_BASIC_TYPE m_tx_buf_atom_type{};
    // Bonding: the bonding element kinds (master CGB, PMA TX CGB, 8G TX PCS, 8G RX PCS, in that order),
    // the PLL kinds (all of them; those that may feed a master CGB), the two inputs of the 8G TX PCS
    // through which its neighbours above and below pass their synchronisation, and the inputs that take
    // a master CGB's bonding clock.
    std::vector<DEV_ELEMENT_ENUM> m_bonding_elements;
    std::vector<DEV_ELEMENT_ENUM> m_pll_elements;
    std::vector<DEV_ELEMENT_ENUM> m_master_cgb_pll_elements;
    DB_INPUT_PORT_TYPE m_pcs_bonding_up_iport{};
    DB_INPUT_PORT_TYPE m_pcs_bonding_down_iport{};
    std::vector<DB_INPUT_PORT_TYPE> m_bonding_clock_iports;
    // xN routing: the supplies that every tile an xN route touches must run at one voltage, and the
    // atom type whose input ports (the table's rows of port types) receive xN clocks.
    std::vector<DEV_POWER_SUPPLY_ENUM> m_xn_power_supplies;
    uint16_t m_xn_atom_type = 0;
    std::vector<std::vector<DB_INPUT_PORT_TYPE>> m_xn_iport_table;
    // TX deskew: the inputs that rotation parameters select, the bonding output-port types (the first
    // and third entries chain the bonding atoms of neighbouring channels), the atom types of a channel
    // cluster that take the clock and carry the deskew setting, the routing-element type of the
    // counted clock multiplexers, the master CGB element and the element counted per tile when the
    // position of a master CGB is numbered.
    std::vector<HINF_PARAM_IPORT_ROTATION_INFO> m_param_iport_rotations;
    std::vector<DB_OUTPUT_PORT_TYPE> m_bonding_oport_types;
    CDB_ATOM_TYPE m_deskew_clock_atom_type{};
    CDB_ATOM_TYPE m_deskew_setting_atom_type{};
    int m_clock_mux_route_type = -1;
    DEV_ELEMENT_ENUM m_mcgb_element{};
    DEV_ELEMENT_ENUM m_mcgb_count_element{};
    // Strips: the supply every block of a strip shares (-1: none), and the strip's auxiliary and
    // calibration-engine elements (0: none).
    int m_strip_power_supply = -1;
    DEV_ELEMENT_ENUM m_pma_aux_element{};
    DEV_ELEMENT_ENUM m_pm_uc_element{};
    // Placement features: the element input-port list, the PLL feedback records by PLL kind, the
    // GT clock output ports and the transmit-clock inputs of the TX clock-generation block.
    std::vector<HINF_ELEMENT_IPORT_LIST> m_element_iports;
    std::map<DEV_ELEMENT_ENUM, HINF_PLL_FEEDBACK_INFO> m_pll_feedbacks;
    std::vector<HINF_ELEMENT_OPORT_INFO> m_gt_clock_oports;
    std::vector<HINF_IPORT_TYPE_INDEX> m_tx_cgb_clock_iports;
    // The element kind of the PCI Express hard IP (0: the family has none).
    DEV_ELEMENT_ENUM m_pcie_hip_element{};
    // ZE: the receive-clock distance records, the PLL-path input ports and routing-element types.
    std::vector<HINF_CLKRX_DISTANCE_RECORD> m_clkrx_distance_records;
    std::vector<HINF_PLL_PATH_PORT> m_pll_path_ports;
    std::vector<DEV_ELEMENT_ENUM> m_pll_path_re_elements;
    // Analog parameters of the pins, and the legal groups of powered-down banks by device signature.
    std::vector<HINF_ANALOG_PARAMETER_INFO> m_analog_parameters;
    std::vector<HINF_POWERED_DOWN_QUAD_GROUPS> m_powered_down_quad_groups;
};

// ---------------------------------------------------------------------------------------

class HINF_DEVICE_DATA {
public:
    using IPORT_SET = std::set<HINF_ELEMENT_IPORT_INFO>;

    explicit HINF_DEVICE_DATA(HINF_DEVICE_DATA_DESC desc = {});
    HINF_DEVICE_DATA(const HINF_DEVICE_DATA& other) : HINF_DEVICE_DATA(other.m_desc) {}
    HINF_DEVICE_DATA& operator=(const HINF_DEVICE_DATA&) = delete;

    const HINF_DEVICE_DATA_DESC& get_desc() const { return m_desc; }

    // --- Sections and element registration ---
    HINF_CONST_ARRAY<HINF_SECTION_INFO> get_section_infos() const { return array_of(m_section_infos); }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_core_fabric_elements() const {
        return array_of(m_desc.m_core_fabric_elements);
    }
    // RE element types whose REs are top-BLC ports.
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_top_blc_port_re_types() const {
        return array_of(m_desc.m_top_blc_port_re_types);
    }
    // Block types whose leaf sub-blocks are transceiver sub-blocks.
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_subblock_elements() const { return array_of(m_desc.m_subblock_elements); }
    // True keeps an RE element type out of the registration by RE type.
    bool is_excluded_re_element(DEV_ELEMENT_ENUM element) const {
        return m_desc.m_excluded_re_elements.count(element) != 0;
    }
    const HINF_CORE_INTERFACE_INFO& get_core_interface_info() const { return m_core_interface_info; }
    // Element types modelled whatever the design uses (the automatically inserted ones).
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_elements_to_model() const { return array_of(m_desc.m_elements_to_model); }

    // --- Port model ---
    HINF_CONST_ARRAY<HINF_IO_SOURCE_IPORT_INFO> get_io_source_iport_infos() const {
        return array_of(m_desc.m_io_source_iports);
    }
    HINF_CONST_ARRAY<HINF_ELEMENT_IPORT_INFO> get_driven_by_core_exempt_iports() const {
        return array_of(m_desc.m_driven_by_core_exempt_iports);
    }
    // True keeps the connection from a source element to a destination input port out
    // of the port maps (framework names of the two elements and of the input-port type).
    bool is_excluded_connection(const std::string& src_element, const std::string& dst_element,
                                const std::string& dst_iport_type) const;
    // True keeps an element's blocks enabled inside a powered-down quad.
    bool is_quad_down_exempt_element(DEV_ELEMENT_ENUM element) const {
        return m_desc.m_quad_down_exempt_elements.count(element) != 0;
    }
    // True means a connection into the input port is legal without a route of the device.
    bool is_route_exempt_iport(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_route_exempt_iports.count(iport) != 0;
    }
    bool is_secondary_route_exempt_iport(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_secondary_route_exempt_iports.count(iport) != 0;
    }
    // True means a PLD-side routing node of this element gets no crossbar.
    bool is_excluded_pld_node_element(DEV_ELEMENT_ENUM element) const {
        return m_desc.m_excluded_pld_node_elements.count(element) != 0;
    }

    // --- Clusters ---
    HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> get_cluster_infos() const { return array_of(m_clusters); }
    HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> get_additional_cluster_infos() const {
        return array_of(m_additional_clusters);
    }
    // The first cluster description of a kind; null when none.
    const HINF_CLUSTER_RECORD* find_cluster_info(HINF_CLUSTER_TYPE_ENUM cluster_type) const;
    // Connections (source element and output port, destination element and input port)
    // that join the blocks of one channel cluster.
    HINF_CONST_ARRAY<HINF_CLUSTER_INFO> get_channel_cluster_connections() const {
        return array_of(m_desc.m_channel_cluster_connections);
    }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_io_cluster_elements() const {
        return array_of(m_desc.m_io_cluster_elements);
    }
    // The I/O standard of the I/O cells that the I/O clusters join to transceiver blocks (0: none).
    DEV_IO_STANDARD_ENUM get_io_cluster_io_standard() const { return m_desc.m_io_cluster_io_standard; }

    // --- Rotations, crossbars and port pairs ---
    HINF_CONST_ARRAY<HINF_IPORT_ROTATION_INFO> get_iport_rotation_infos() const { return array_of(m_iport_rotations); }
    // The rotation group that has (element, type, index) as a member; null when none.
    const HINF_IPORT_ROTATION_INFO* find_iport_rotation_info(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                             uint16_t port_index) const;
    HINF_CONST_ARRAY<HINF_OPORT_ROTATION_INFO> get_oport_rotation_infos() const { return array_of(m_oport_rotations); }
    DB_OUTPUT_PORT_TYPE get_fpll_output_clock_oport_type() const { return m_desc.m_fpll_output_clock_oport; }
    HINF_CONST_ARRAY<HINF_SYMBOLIC_IPORT_ROTATION_INFO> get_symbolic_iport_rotation_infos() const {
        return array_of(m_symbolic_iport_rotations);
    }
    // The output rotation record that lists (element, type, index); null when none.
    const HINF_OPORT_ROTATION_INFO* find_oport_rotation_info(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                             uint16_t port_index) const;
    // Adds the rotation alternatives of a port (of each port of a set) to `out`.
    void add_rotated_iports(const HINF_ELEMENT_IPORT_INFO& iport, IPORT_SET& out) const;
    void add_rotated_iports(const IPORT_SET& iports, IPORT_SET& out) const;
    // The crossbars in front of an element's rotated inputs; false (empty) when none.
    bool get_crossbar_infos(DEV_ELEMENT_ENUM element, HINF_CONST_ARRAY<HINF_CROSSBAR_INFO>* out) const;
    HINF_CONST_ARRAY<HINF_PORT_PAIR_INFO> get_port_pair_infos() const { return array_of(m_desc.m_port_pairs); }
    // The output port paired with an input port; false when it has none.
    bool find_paired_oport(const HINF_ELEMENT_IPORT_INFO& iport, HINF_ELEMENT_OPORT_INFO* out) const;

    // --- Core links ---
    bool is_ignored_if_gnd_pld_iport(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_ignored_if_gnd_iports.count(iport) != 0;
    }
    bool is_iport_type_ignored_if_constant(DB_INPUT_PORT_TYPE port_type) const {
        return m_desc.m_ignored_if_constant_iport_types.count(port_type) != 0;
    }
    bool is_core_clock_promoted_iport(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_core_clock_promoted_iports.count(iport) != 0;
    }
    bool is_core_clock_promoted_oport(const HINF_ELEMENT_OPORT_INFO& oport) const {
        return m_desc.m_core_clock_promoted_oports.count(oport) != 0;
    }
    // The clock-port lists exist for some families only.
    bool has_clock_port_lists() const { return m_desc.m_has_clock_port_lists; }
    HINF_CONST_ARRAY<HINF_ELEMENT_IPORT_INFO> get_clock_iports() const { return array_of(m_desc.m_clock_iports); }
    HINF_CONST_ARRAY<HINF_ELEMENT_OPORT_INFO> get_clock_oports() const { return array_of(m_desc.m_clock_oports); }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> p2x_route_element_types() const {
        return array_of(m_desc.m_p2x_route_element_types);
    }
    HINF_CONST_ARRAY<CDB_ATOM_TYPE> p2x_atom_types() const { return array_of(m_desc.m_p2x_atom_types); }

    // --- Core clocks (hinf_core_clock_data.h) ---
    HINF_CONST_ARRAY<HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO> get_auto_promoted_clock_oports() const {
        return m_core_clock.auto_promoted_clock_oports();
    }
    const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO* find_auto_promoted_clock_oport_info(DEV_ELEMENT_ENUM element,
                                                                                   DB_OUTPUT_PORT_TYPE port_type,
                                                                                   uint16_t port_index) const {
        return m_core_clock.find_auto_promoted_clock_oport(element, port_type, port_index);
    }
    bool uses_port_type_promotion() const { return m_desc.m_core_clock.m_uses_port_type_promotion; }
    HINF_CONST_ARRAY<HINF_ELEMENT_IPORT_INFO> get_local_clock_iports() const {
        return array_of(m_desc.m_core_clock.m_local_clock_iports);
    }
    bool is_local_clock_iport_type(DB_INPUT_PORT_TYPE port_type) const {
        return m_desc.m_core_clock.m_local_clock_iport_types.count(port_type) != 0;
    }
    HINF_CONST_ARRAY<HINF_ELEMENT_OPORT_INFO> get_clock_output_list_a() const {
        return array_of(m_desc.m_core_clock.m_clock_output_list_a);
    }
    HINF_CONST_ARRAY<HINF_ELEMENT_OPORT_INFO> get_clock_output_list_b() const {
        return array_of(m_desc.m_core_clock.m_clock_output_list_b);
    }
    HINF_CONST_ARRAY<HINF_OPORT_TYPE_INDEX> get_core_clock_oports() const {
        return array_of(m_desc.m_core_clock.m_core_clock_oports);
    }

    // --- xN routing (HINF_DEVICE_DATA_DESC) ---
    HINF_CONST_ARRAY<DEV_POWER_SUPPLY_ENUM> get_xn_power_supplies() const {
        return array_of(m_desc.m_xn_power_supplies);
    }
    uint16_t get_xn_atom_type() const { return m_desc.m_xn_atom_type; }
    // --- Strips (HINF_DEVICE_DATA_DESC) ---
    int get_strip_power_supply() const { return m_desc.m_strip_power_supply; }
    DEV_ELEMENT_ENUM get_pma_aux_element() const { return m_desc.m_pma_aux_element; }
    DEV_ELEMENT_ENUM get_pm_uc_element() const { return m_desc.m_pm_uc_element; }
    const std::vector<std::vector<DB_INPUT_PORT_TYPE>>& get_xn_iport_table() const { return m_desc.m_xn_iport_table; }

    // --- Part and tiles ---
    // The tile name of a part ("mk1", "mk2", …); the family's default for other parts.
    std::string get_part_tile_name(DEV_PART_ENUM part) const;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_mergeable_elements() const { return array_of(m_desc.m_mergeable_elements); }

    // --- Bonding (see HINF_DEVICE_DATA_DESC) ---
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_bonding_elements() const { return array_of(m_desc.m_bonding_elements); }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_pll_elements() const { return array_of(m_desc.m_pll_elements); }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_master_cgb_pll_elements() const {
        return array_of(m_desc.m_master_cgb_pll_elements);
    }
    DB_INPUT_PORT_TYPE get_pcs_bonding_up_iport() const { return m_desc.m_pcs_bonding_up_iport; }
    DB_INPUT_PORT_TYPE get_pcs_bonding_down_iport() const { return m_desc.m_pcs_bonding_down_iport; }
    HINF_CONST_ARRAY<DB_INPUT_PORT_TYPE> get_bonding_clock_iports() const {
        return array_of(m_desc.m_bonding_clock_iports);
    }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> tile_element_types() const { return array_of(m_desc.m_tile_element_types); }
    bool is_tile_element(DEV_ELEMENT_ENUM element) const;
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> channel_element_types() const {
        return array_of(m_desc.m_channel_element_types);
    }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> channel_location_element_types() const {
        return array_of(m_desc.m_channel_location_element_types);
    }

    // --- TX deskew (see HINF_DEVICE_DATA_DESC) ---
    // The inputs of an atom type that the enumerated parameter selects; null when none are described.
    const HINF_PARAM_IPORT_ROTATION_INFO* find_iport_rotation_info(CDB_ATOM_TYPE atom_type,
                                                                   CGA_ENUM_DATA_ENUM parameter) const;
    HINF_CONST_ARRAY<DB_OUTPUT_PORT_TYPE> get_bonding_oport_types() const {
        return array_of(m_desc.m_bonding_oport_types);
    }
    CDB_ATOM_TYPE get_deskew_clock_atom_type() const { return m_desc.m_deskew_clock_atom_type; }
    CDB_ATOM_TYPE get_deskew_setting_atom_type() const { return m_desc.m_deskew_setting_atom_type; }
    int get_clock_mux_route_type() const { return m_desc.m_clock_mux_route_type; }
    DEV_ELEMENT_ENUM get_mcgb_element() const { return m_desc.m_mcgb_element; }
    DEV_ELEMENT_ENUM get_mcgb_count_element() const { return m_desc.m_mcgb_count_element; }

    // --- Placement features (see HINF_DEVICE_DATA_DESC) ---
    HINF_CONST_ARRAY<HINF_ELEMENT_IPORT_LIST> get_element_iport_lists() const {
        return array_of(m_desc.m_element_iports);
    }
    // The feedback record of a PLL kind; null when it has none.
    const HINF_PLL_FEEDBACK_INFO* find_pll_feedback_info(DEV_ELEMENT_ENUM pll) const {
        auto it = m_desc.m_pll_feedbacks.find(pll);
        return it != m_desc.m_pll_feedbacks.end() ? &it->second : nullptr;
    }
    HINF_CONST_ARRAY<HINF_ELEMENT_OPORT_INFO> get_gt_clock_oports() const { return array_of(m_desc.m_gt_clock_oports); }
    HINF_CONST_ARRAY<HINF_IPORT_TYPE_INDEX> get_tx_cgb_clock_iports() const {
        return array_of(m_desc.m_tx_cgb_clock_iports);
    }
    DEV_ELEMENT_ENUM get_pcie_hip_element() const { return m_desc.m_pcie_hip_element; }

    // --- ZE placement features (see HINF_DEVICE_DATA_DESC) ---
    HINF_CONST_ARRAY<HINF_CLKRX_DISTANCE_RECORD> get_clkrx_distance_records() const {
        return array_of(m_desc.m_clkrx_distance_records);
    }
    HINF_CONST_ARRAY<HINF_PLL_PATH_PORT> get_pll_path_ports() const { return array_of(m_desc.m_pll_path_ports); }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_pll_path_re_elements() const {
        return array_of(m_desc.m_pll_path_re_elements);
    }

    // --- Element roles ---
    bool is_tx_channel_element(DEV_ELEMENT_ENUM element) const { return lists(m_desc.m_tx_channel_elements, element); }
    bool is_rx_channel_element(DEV_ELEMENT_ENUM element) const { return lists(m_desc.m_rx_channel_elements, element); }
    // The LC PLL element of the family; 0 when it has none.
    DEV_ELEMENT_ENUM get_lc_pll_element() const { return m_desc.m_lc_pll_element; }
    bool is_master_cgb_element(DEV_ELEMENT_ENUM element) const { return lists(m_desc.m_master_cgb_elements, element); }
    // The defaults of the memory-mapped interface's clock-channel rule.
    const HINF_KSMM_CLOCK_DESC& get_ksmm_clock_desc() const { return m_desc.m_ksmm_clock; }
    // --- Reference-clock paths (hinf_refclk_divider_info.h) ---
    HINF_CONST_ARRAY<HSSI_REFCLK_DIVIDER_INFO> get_refclk_divider_infos() const {
        return array_of(m_desc.m_refclk.m_dividers);
    }
    const std::vector<DEV_ELEMENT_ENUM>& get_refclk_divider_excluded_elements() const {
        return m_desc.m_refclk.m_divider_excluded_elements;
    }
    // The divider element behind pads of that name; 0 when none.
    DEV_ELEMENT_ENUM get_refclk_divider_element_of_pad(const std::string& pad_name) const;
    CDB_ATOM_BASIC_TYPE get_refclk_core_atom_type() const { return m_desc.m_refclk.m_core_atom_type; }
    // Whether a reference clock reaches the core only through a refclk-to-core atom.
    bool needs_refclk_core_path_atom() const { return m_desc.m_refclk.m_needs_core_path_atom; }
    bool is_iport_driven_by_core(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_refclk.m_iports_driven_by_core.count(iport) != 0;
    }
    bool is_gdr_refclk_iport(const HINF_ELEMENT_IPORT_INFO& iport) const {
        return m_desc.m_refclk.m_gdr_refclk_iports.count(iport) != 0;
    }
    // --- Buffers the fitter inserts ---
    HINF_IPORT_TYPE_INDEX get_rx_buf_refclk_iport() const { return m_desc.m_rx_buf_refclk_iport; }
    HINF_OPORT_SYMBOL_INDEX get_rx_buf_refclk_oport() const;
    DEV_ELEMENT_ENUM get_rx_buf_element() const { return m_desc.m_rx_buf_element; }
    HINF_CONST_ARRAY<DEV_ELEMENT_ENUM> get_rx_buf_fanout_elements() const {
        return array_of(m_desc.m_rx_buf_fanout_elements);
    }
    CDB_ATOM_BASIC_TYPE get_rx_buf_atom_type() const { return m_desc.m_rx_buf_atom_type; }
    CDB_ATOM_BASIC_TYPE get_tx_buf_atom_type() const { return m_desc.m_tx_buf_atom_type; }
    // --- Pin settings ---
    HINF_CONST_ARRAY<HINF_ANALOG_PARAMETER_INFO> get_analog_parameter_infos() const {
        return array_of(m_desc.m_analog_parameters);
    }
    HINF_CONST_ARRAY<HINF_POWERED_DOWN_QUAD_GROUPS> get_powered_down_quad_groups() const {
        return array_of(m_desc.m_powered_down_quad_groups);
    }

private:
    using PORT_KEY = std::tuple<uint16_t, uint32_t, uint16_t>;

    static bool lists(const std::vector<DEV_ELEMENT_ENUM>& elements, DEV_ELEMENT_ENUM element) {
        for (DEV_ELEMENT_ENUM listed : elements) {
            if (listed == element) return true;
        }
        return false;
    }
    template <typename T> static HINF_CONST_ARRAY<T> array_of(const std::vector<T>& v) {
        return HINF_CONST_ARRAY<T>(static_cast<int>(v.size()), v.data());
    }

    // The description is fixed at construction; the records below point into it.
    const HINF_DEVICE_DATA_DESC m_desc;
    std::vector<HINF_SECTION_INFO> m_section_infos;
    HINF_CORE_INTERFACE_INFO m_core_interface_info;
    std::vector<HINF_CLUSTER_RECORD> m_clusters;
    std::vector<HINF_CLUSTER_RECORD> m_additional_clusters;
    std::vector<HINF_IPORT_ROTATION_INFO> m_iport_rotations;
    std::map<PORT_KEY, size_t> m_iport_rotation_index;  // member port -> position in m_iport_rotations
    std::vector<HINF_OPORT_ROTATION_INFO> m_oport_rotations;
    std::map<PORT_KEY, size_t> m_oport_rotation_index;
    std::vector<HINF_SYMBOLIC_IPORT_ROTATION_INFO> m_symbolic_iport_rotations;
    HINF_CORE_CLOCK_DATA m_core_clock{m_desc.m_core_clock};
};

// A new device data from the description registered for the user family, else for the
// base family; an empty device data when neither has one. The caller owns the result
// and releases it with hinf_device_data_destroy.
HINF_DEVICE_DATA* hinf_device_data_create(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family, bool full);
void hinf_device_data_destroy(HINF_DEVICE_DATA* data);
// Whether the element is a transceiver tile of some registered family's device data.
bool hinf_is_hssi_tile(DEV_ELEMENT_ENUM element);
// Whether the element is a core-fabric element of some registered family's device data.
bool hinf_is_core_fabric_element(DEV_ELEMENT_ENUM element);
