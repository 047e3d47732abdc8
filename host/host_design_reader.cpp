#include "host/host_design_reader.h"

#include "host/host_device_data.h"
#include "host/host_error.h"
#include "host/host_json_reader.h"
#include "host/host_paths.h"
#include "host/host_ports.h"
#include "host/host_read_only_inputs.h"
#include "host/host_reconfig_interfaces.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cdb/cdb_element_basic_types.h"
#include "platform/cut/cut_lcell_util_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/gen/big_time.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/vtl/vtl_bit_vector.h"
#include "platform/wys/wys_info.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

enum class PARAM_KIND { ENUM, INT, BOOL, STRING };

struct PARAM_INFO {
    uint32_t id;
    PARAM_KIND kind;
};

// The settings file of a transceiver atom's reconfiguration profiles, a file of the project.
constexpr uint32_t RECONFIG_SETTINGS_FILE_PARAM = 64;
// The test element, and its atoms' name of the element they stand for.
constexpr unsigned TE_TEST_ATOM_ELEMENT = 3537;
constexpr uint32_t TE_TEST_ATOM_IP_TYPE_PARAM = 60;

// The atom parameters a design file may set, by the name it uses.
const std::map<std::string, PARAM_INFO>& parameter_table() {
    static const std::map<std::string, PARAM_INFO> table = {
        {"io_standard", {15, PARAM_KIND::ENUM}},
        {"te_test_atom_ip_type", {TE_TEST_ATOM_IP_TYPE_PARAM, PARAM_KIND::STRING}},
        {"reconfig_settings_file", {RECONFIG_SETTINGS_FILE_PARAM, PARAM_KIND::STRING}},
        {"silicon_rev", {628, PARAM_KIND::ENUM}},
        {"atx_otn", {1170, PARAM_KIND::BOOL}},
        {"atx_sdi", {1171, PARAM_KIND::BOOL}},
        {"otn_mode", {1878, PARAM_KIND::ENUM}},
        {"sdi_mode", {1881, PARAM_KIND::ENUM}},
        {"byte_serializer", {2446, PARAM_KIND::ENUM}},
        {"hssiadapt_tx_fifo_width", {2611, PARAM_KIND::ENUM}},
        {"cdr_power_mode", {4378, PARAM_KIND::ENUM}},
        {"gt_mode", {4387, PARAM_KIND::ENUM}},
        {"rx_power_mode", {4579, PARAM_KIND::ENUM}},
        {"tx_path_link", {4768, PARAM_KIND::ENUM}},
        {"tx_power_mode", {4773, PARAM_KIND::ENUM}},
        {"deskew_clock_select", {4845, PARAM_KIND::ENUM}},
        {"deskew_mode", {4846, PARAM_KIND::ENUM}},
        {"enable_div2", {4887, PARAM_KIND::ENUM}},
        {"deskew_mode_mk1", {5141, PARAM_KIND::ENUM}},
        {"pldadapt_tx_fifo_width", {15832, PARAM_KIND::ENUM}},
        {"pldadapt_tx_pld_clk1_sel", {15868, PARAM_KIND::ENUM}},
        {"cdr_gt_mode", {16051, PARAM_KIND::ENUM}},
        {"master_cgb_mode", {16105, PARAM_KIND::ENUM}},
        {"master_cgb_pma_width", {16106, PARAM_KIND::ENUM}},
        {"cgb_ser_mode", {16161, PARAM_KIND::ENUM}},
        {"g3pcs_protocol_mode", {16284, PARAM_KIND::ENUM}},
        {"pcs_tx_clk_source", {16353, PARAM_KIND::ENUM}},
        {"pam4_slave", {16875, PARAM_KIND::ENUM}},
        {"refclk_mux_select", {17056, PARAM_KIND::ENUM}},
        {"hip_link_rate", {16822, PARAM_KIND::ENUM}},
        {"hip_link_width", {16823, PARAM_KIND::ENUM}},
        {"topology", {38003, PARAM_KIND::ENUM}},
        {"hip_cvp_enable", {56749, PARAM_KIND::ENUM}},
        {"hip_lane_rate_mode", {56816, PARAM_KIND::ENUM}},
        {"pll_protocol_mode", {57077, PARAM_KIND::ENUM}},
        {"atx_tank_select", {57095, PARAM_KIND::ENUM}},
        {"lvpecl_enable", {57313, PARAM_KIND::ENUM}},
    };
    return table;
}

// Parameters a design file sets by one name on atoms of several kinds, each kind holding the value in a
// parameter of its own: the serial data rate, the OTN/SDI mode of a PLL, a PLL's VCO and output clock, a
// TX buffer's offset in channels to its bonding master CGB, the reference-clock frequency of an M-tile
// channel.
enum class KIND_PARAM_FORM { RATE_BITS, RATE_TIME, FREQUENCY, FREQUENCY_BITS, FLAG, OFFSET };

// A TX buffer's offset to its master CGB: five bits, bit 4 the sign, bits 0 to 3 the magnitude.
constexpr int64_t LARGEST_MASTER_CGB_OFFSET = 15;
constexpr uint32_t MASTER_CGB_OFFSET_BITS = 5;
constexpr uint32_t MASTER_CGB_OFFSET_SIGN_BIT = 4;

struct KIND_PARAM {
    const char* element;
    uint16_t basic_type;  // 0: any basic type the element takes
    uint32_t id;
    KIND_PARAM_FORM form;
};

// The rate in bits per second, as the transceiver buffers (by their generation, which their basic type
// names where it is given), the master CGB and the PLLs carry it; the OTN/SDI flag of the LC PLLs and
// the fPLL.
const std::map<std::string, std::vector<KIND_PARAM>>& kind_parameter_table() {
    static const std::map<std::string, std::vector<KIND_PARAM>> table = {
        {"data_rate",
         {{"HSSI_PMA_TX_BUF", 0, 4624, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_PMA_RX_BUF", 0, 4607, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_MK2_PMA_TX_BUF", 139, 4624, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_MK2_PMA_TX_BUF", 0, 4540, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_MK2_PMA_RX_BUF", 136, 4607, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_MK2_PMA_RX_BUF", 0, 4495, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_PMA_TX_CGB", 0, 185, KIND_PARAM_FORM::RATE_TIME},
          {"HSSI_PMA_CGB_MASTER", 0, 157, KIND_PARAM_FORM::RATE_TIME},
          {"HSSI_PMA_CGB_MASTER", 0, 4434, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_LC_PLL", 0, 4449, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_ATX_LC_PLL", 0, 4449, KIND_PARAM_FORM::RATE_BITS},
          {"HSSI_CMU_FPLL", 0, 2625, KIND_PARAM_FORM::RATE_BITS}}},
        {"otn_sdi",
         {{"HSSI_LC_PLL", 0, 4456, KIND_PARAM_FORM::FLAG},
          {"HSSI_ATX_LC_PLL", 0, 4456, KIND_PARAM_FORM::FLAG},
          {"HSSI_CMU_FPLL", 0, 3233, KIND_PARAM_FORM::FLAG}}},
        // The two older ATX PLL atoms keep their VCO in hertz in a bit vector of their own as well.
        {"vco_frequency",
         {{"HSSI_LC_PLL", 119, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_LC_PLL", 119, 4489, KIND_PARAM_FORM::FREQUENCY_BITS},
          {"HSSI_LC_PLL", 134, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_LC_PLL", 134, 4605, KIND_PARAM_FORM::FREQUENCY_BITS},
          {"HSSI_LC_PLL", 0, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_ATX_LC_PLL", 119, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_ATX_LC_PLL", 119, 4489, KIND_PARAM_FORM::FREQUENCY_BITS},
          {"HSSI_ATX_LC_PLL", 134, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_ATX_LC_PLL", 134, 4605, KIND_PARAM_FORM::FREQUENCY_BITS},
          {"HSSI_ATX_LC_PLL", 0, 174, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_CMU_FPLL", 0, 78, KIND_PARAM_FORM::FREQUENCY}}},
        {"output_frequency",
         {{"HSSI_LC_PLL", 0, 5, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_ATX_LC_PLL", 0, 5, KIND_PARAM_FORM::FREQUENCY},
          {"HSSI_CMU_FPLL", 0, 5, KIND_PARAM_FORM::FREQUENCY}}},
        {"master_cgb_offset",
         {{"HSSI_PMA_TX_BUF", 0, 29915, KIND_PARAM_FORM::OFFSET},
          {"HSSI_MK2_PMA_TX_BUF", 0, 4543, KIND_PARAM_FORM::OFFSET}}},
        {"refclk_frequency", {{"HSSI_XCVR", 0, 7209, KIND_PARAM_FORM::FREQUENCY_BITS}}},
    };
    return table;
}

// Enumerated parameters the plug-in reads by name on one atom type, with the values a design may give.
struct NAMED_ENUM_PARAM {
    const char* element;
    const char* name;
    std::vector<const char*> values;
};

const std::map<std::string, NAMED_ENUM_PARAM>& named_enum_parameter_table() {
    static const std::map<std::string, NAMED_ENUM_PARAM> table = {
        {"tx_bond_size",
         {"ZE_XCVRIF_1CH",
          "TX_BOND_SIZE",
          {"TX_BOND_SIZE_X1", "TX_BOND_SIZE_X2", "TX_BOND_SIZE_X4", "TX_BOND_SIZE_X6", "TX_BOND_SIZE_X8"}}},
        {"sm4_disable", {"ZDICA_CORE", "SM4_DISABLE", {"SM4_DISABLE_DISABLE", "SM4_DISABLE_ENABLE"}}},
    };
    return table;
}

class READER {
public:
    READER(std::string origin, HOST_DESIGN& design, const HOST_DESIGN_TARGET& target)
        : m_origin(std::move(origin)), m_design(design), m_target(target) {}

    void read(const std::string& text) {
        const json document = host_parse_json(text, m_origin);
        if (!document.is_object()) fail("the top level must be an object");
        for (const auto& [key, value] : document.items()) {
            if (key != "atoms" && key != "name") fail("unknown field \"" + key + "\"");
        }
        if (const auto name = document.find("name"); name != document.end()) {
            if (!name->is_string()) fail("\"name\" must be a string");
            m_design.name = name->get<std::string>();
        }
        const auto atoms = document.find("atoms");
        if (atoms == document.end() || !atoms->is_array()) fail("\"atoms\" must be an array");
        // Atoms first, so that a connection may name an atom defined further down. The netlist takes them
        // in the order of their names: the order of a design file's atoms changes nothing of a run.
        const std::vector<size_t> order = name_order(*atoms);
        check_hierarchy(*atoms);
        for (size_t i : order) create_atom((*atoms)[i], i);
        for (size_t i : order) connect_atom((*atoms)[i]);
        check_channel_links();
        check_reconfiguration_interfaces();
        check_read_only_inputs();
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw HOST_INPUT_ERROR(m_origin + ": " + what); }

    [[noreturn]] void fail_atom(const std::string& atom, const std::string& what) const {
        fail("atom \"" + atom + "\": " + what);
    }

    // Families may give one name to elements of their own (ZC's second memory-mapped interface and that of
    // the others): a name stands for every element it names.
    static const std::multimap<std::string, DEV_ELEMENT_ENUM>& elements_by_name() {
        static const std::multimap<std::string, DEV_ELEMENT_ENUM> elements = [] {
            std::multimap<std::string, DEV_ELEMENT_ENUM> by_name;
            for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
                by_name.emplace(dsym_enum_to_string(element, DSYM_STRING_NAME), element);
            }
            return by_name;
        }();
        return elements;
    }

    // The element of a type name that the device's family has; an element the family does not have is no
    // atom type of this design, whatever other families do with it.
    DEV_ELEMENT_ENUM element_of(const std::string& atom, const std::string& type) const {
        const auto [first, last] = elements_by_name().equal_range(type);
        if (first == last) fail_atom(atom, "unknown atom type \"" + type + "\"");
        const DEV_BASIC_INFO* info = m_target.device != nullptr ? m_target.device->get_basic_info() : nullptr;
        for (auto it = first; info != nullptr && it != last; ++it) {
            if (info->get_element_by_enum(it->second) != nullptr) return it->second;
        }
        fail_atom(atom, "atom type \"" + type + "\" is not an element of the " + m_target.family + " family");
    }

    // The netlist holds an atom only with a basic type that fits its element (cdb_element_basic_types.h).
    void check_basic_type(const std::string& atom, const std::string& type, DEV_ELEMENT_ENUM element,
                          CDB_ATOM_BASIC_TYPE basic_type) const {
        if (cdb_basic_type_fits_element(basic_type, element)) return;
        std::vector<std::string> fits;
        for (CDB_ATOM_BASIC_TYPE fit : cdb_basic_types_of_element(element))
            fits.push_back(std::to_string(static_cast<unsigned>(fit)));
        fits.emplace_back("none (0)");
        fail_atom(atom, "basic type " + std::to_string(static_cast<unsigned>(basic_type)) +
                            " does not fit atom type \"" + type + "\": it takes " + host_word_list(fits, " or "));
    }

    // The suite's netlist keeps every output of an atom's primitive, loaded or not: a CLKUSR pin's input
    // buffer that drives nothing still has its data output.
    static void add_primitive_outputs(CDB_ATOM_BUILD& atom) {
        constexpr int PORT_MAP_IMPLEMENTATION = 1;  // the one the netlist tools walk
        const WYS_PORT_MAP* ports = WYS_INFO::get_port_map(atom.node()->get_atom_type(), PORT_MAP_IMPLEMENTATION);
        if (ports == nullptr) return;
        for (const WYS_PORT& port : *ports) {
            for (uint16_t bit = 0; !port.m_is_input && bit < port.m_width; ++bit) atom.out(port.m_port_type, bit);
        }
    }

    static const json* field(const json& object, const char* name) {
        const auto found = object.find(name);
        return found == object.end() ? nullptr : &*found;
    }

    // The atom's name, or an error naming the atom by its place in the file.
    std::string name_of(const json& entry, size_t index) const {
        if (!entry.is_object()) fail("atom " + std::to_string(index) + " must be an object");
        const json* name_field = field(entry, "name");
        if (name_field == nullptr || !name_field->is_string() || name_field->get<std::string>().empty()) {
            fail("atom " + std::to_string(index) + " has no \"name\"");
        }
        return name_field->get<std::string>();
    }

    // The places of the atoms in the file, ordered by the atoms' names (a name given twice keeps the file's
    // order, and create_atom refuses the second).
    std::vector<size_t> name_order(const json& atoms) const {
        std::vector<std::pair<std::string, size_t>> named;
        for (size_t i = 0; i < atoms.size(); ++i) named.emplace_back(name_of(atoms[i], i), i);
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<size_t> order;
        for (const auto& [name, index] : named) order.push_back(index);
        return order;
    }

    // A name with '|' is a hierarchical name: the atom stands in the instances its path names, each an
    // instance of the one before ("seq_a|quad0" in the instance seq_a of the top level). Every instance on
    // the path has a name, and no atom's name is an instance's.
    void check_hierarchy(const json& atoms) const {
        std::set<std::string> names;
        std::map<std::string, std::string> instances;  // an instance's path, and an atom standing in it
        for (size_t i = 0; i < atoms.size(); ++i) {
            const std::string name = name_of(atoms[i], i);
            names.insert(name);
            if (name.front() == '|' || name.back() == '|' || name.find("||") != std::string::npos)
                fail_atom(name, "a hierarchical name names every instance on its path, between single '|'");
            for (size_t bar = name.find('|'); bar != std::string::npos; bar = name.find('|', bar + 1))
                instances.emplace(name.substr(0, bar), name);
        }
        for (const auto& [instance, atom] : instances) {
            if (names.count(instance) != 0)
                fail_atom(instance, "is also the instance that holds atom \"" + atom + "\": an atom holds no atoms");
        }
    }

    // The level of the netlist that holds an atom of the hierarchical name: the top level, or the child
    // netlist of the instance (a blackbox of its parent's level) the path names, made once.
    CDB_NETLIST_BUILDER& level_of(const std::string& name) {
        const size_t bar = name.rfind('|');
        if (bar == std::string::npos) return m_design.builder;
        const std::string instance = name.substr(0, bar);
        const auto found = m_instances.find(instance);
        if (found != m_instances.end()) return found->second;
        CDB_NETLIST_BUILDER& parent = level_of(instance);
        const size_t parent_bar = instance.rfind('|');
        const std::string leaf = parent_bar == std::string::npos ? instance : instance.substr(parent_bar + 1);
        return m_instances.emplace(instance, parent.blackbox(leaf)).first->second;
    }

    void create_atom(const json& entry, size_t index) {
        const std::string name = name_of(entry, index);
        if (m_design.named.count(name) != 0) fail_atom(name, "defined twice");
        for (const auto& [key, value] : entry.items()) {
            static const char* const known[] = {"name",       "type",        "basic_type", "modifiable",
                                                "parameters", "connections", "inverted",   "ground"};
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                fail_atom(name, "unknown field \"" + key + "\"");
            }
        }
        const json* type = field(entry, "type");
        if (type == nullptr || !type->is_string()) fail_atom(name, "has no \"type\"");
        const DEV_ELEMENT_ENUM element = element_of(name, type->get<std::string>());

        const size_t bar = name.rfind('|');
        CDB_ATOM_BUILD atom = level_of(name).atom(bar == std::string::npos ? name : name.substr(bar + 1), element);
        // A netlist atom carries its type's name, which is also its block type's (the crypto-core support check).
        atom.type_name(type->get<std::string>());
        if (const json* basic = field(entry, "basic_type")) {
            if (!basic->is_number_unsigned() || basic->get<uint64_t>() > 0xffff) {
                fail_atom(name, "\"basic_type\" must be a number from 0 to 65535");
            }
            const auto basic_type = static_cast<CDB_ATOM_BASIC_TYPE>(basic->get<uint64_t>());
            check_basic_type(name, type->get<std::string>(), element, basic_type);
            atom.basic_type(basic_type);
            add_primitive_outputs(atom);
        }
        if (const json* modifiable = field(entry, "modifiable")) {
            if (!modifiable->is_boolean()) fail_atom(name, "\"modifiable\" must be true or false");
            atom.modifiable(modifiable->get<bool>());
        }
        if (const json* parameters = field(entry, "parameters"))
            set_parameters(name, type->get<std::string>(), atom, *parameters);
        if (const json* ground = field(entry, "ground")) set_ground_outputs(name, atom, *ground);
        check_test_atom_ip_type(name, element, *atom.node());
        m_design.named.emplace(name, atom.node());
        m_design.atoms.push_back(atom.node());
    }

    // "ground": the outputs of the atom that are a combinational ground, as the suite's netlist marks a logic
    // cell whose function is the constant 0.
    void set_ground_outputs(const std::string& name, CDB_ATOM_BUILD& atom, const json& ground) const {
        if (!ground.is_array()) fail_atom(name, "\"ground\" must be a list of the atom's outputs");
        for (const json& output : ground) {
            std::string port_name;
            uint16_t index = 0;
            const std::optional<uint32_t> port =
                output.is_string() && split_port(output.get<std::string>(), port_name, index)
                    ? host_output_port_type(port_name)
                    : std::nullopt;
            if (!output.is_string() || port_name.empty())
                fail_atom(name, "\"ground\" must be a list of the atom's outputs");
            if (const std::optional<std::string> missing = missing_port(atom.node(), false, port_name, port))
                fail_atom(name, "atom type " + *missing);
            if (const std::optional<std::string> past = bit_past_width(atom.node(), false, port_name, *port, index))
                fail_atom(name, "ground output " + output.get<std::string>() + ": " + *past);
            atom.out(*port, index);
            cut_lcell_util_set_comb_gnd(
                atom.node()->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(*port), index), true);
        }
    }

    // The suite's netlists hold no test-element atom without the name of the element it stands for, and
    // the ZB and ZC modules stop on one as they prepare the netlist.
    void check_test_atom_ip_type(const std::string& name, DEV_ELEMENT_ENUM element, const CDB_ATOM_NODE& atom) const {
        if (static_cast<unsigned>(element) != TE_TEST_ATOM_ELEMENT) return;
        if (atom.parameters().strings.count(TE_TEST_ATOM_IP_TYPE_PARAM) != 0) return;
        fail_atom(name, "a TE_TEST_ATOM atom names the element it stands for in parameter \"te_test_atom_ip_type\"");
    }

    // A parameter of kind_parameter_table on the atom, in the form its kind holds it: in the rows of its
    // basic type where the table has them, else in the rows of the element.
    void set_kind_parameter(const std::string& name, const std::string& type, CDB_ATOM_BUILD& atom,
                            const std::string& key, const std::vector<KIND_PARAM>& rows, const json& value) const {
        const auto basic_type = static_cast<uint16_t>(atom.node()->get_basic_atom_type());
        auto fits = [&](const KIND_PARAM& row, uint16_t basic) {
            return type == row.element && row.basic_type == basic;
        };
        const bool by_basic_type = basic_type != 0 && std::any_of(rows.begin(), rows.end(), [&](const KIND_PARAM& r) {
                                       return fits(r, basic_type);
                                   });
        std::vector<std::string> kinds;
        bool set = false;
        for (const KIND_PARAM& row : rows) {
            if (kinds.empty() || kinds.back() != row.element) kinds.emplace_back(row.element);
            if (!fits(row, by_basic_type ? basic_type : 0)) continue;
            if (row.form == KIND_PARAM_FORM::FLAG) {
                if (!value.is_boolean()) fail_atom(name, "parameter \"" + key + "\" takes true or false");
                atom.enum_param(row.id, value.get<bool>() ? 1 : 0);
            } else if (row.form == KIND_PARAM_FORM::OFFSET) {
                if (!value.is_number_integer() || value.get<int64_t>() < -LARGEST_MASTER_CGB_OFFSET ||
                    value.get<int64_t>() > LARGEST_MASTER_CGB_OFFSET)
                    fail_atom(name, "parameter \"" + key + "\" takes a number of channels, -" +
                                        std::to_string(LARGEST_MASTER_CGB_OFFSET) + " to " +
                                        std::to_string(LARGEST_MASTER_CGB_OFFSET));
                const int64_t offset = value.get<int64_t>();
                VTL_BIT_VECTOR bits = VTL_BIT_VECTOR::from_value(static_cast<uint64_t>(offset < 0 ? -offset : offset),
                                                                 MASTER_CGB_OFFSET_BITS);
                bits.set(MASTER_CGB_OFFSET_SIGN_BIT, offset < 0);
                atom.bit_vector_param(row.id, bits);
            } else {
                const bool hertz =
                    row.form == KIND_PARAM_FORM::FREQUENCY || row.form == KIND_PARAM_FORM::FREQUENCY_BITS;
                if (!value.is_number_unsigned() || value.get<uint64_t>() > INT64_MAX) {
                    fail_atom(name, "parameter \"" + key + "\" takes a number of " +
                                        (hertz ? "hertz" : "bits per second") + ", 0 to " + std::to_string(INT64_MAX));
                }
                const uint64_t quanta = value.get<uint64_t>();
                if (row.form == KIND_PARAM_FORM::RATE_BITS || row.form == KIND_PARAM_FORM::FREQUENCY_BITS)
                    atom.bit_vector_param(row.id, VTL_BIT_VECTOR::from_value(quanta, 64));
                else
                    atom.time_param(row.id, BIG_TIME::from_base(static_cast<int64_t>(quanta),
                                                                hertz ? TIME_UNIT_MHZ : TIME_UNIT_GBPS));
            }
            set = true;
        }
        if (set) return;
        std::vector<std::string> quoted;
        for (const std::string& kind : kinds) quoted.push_back("\"" + kind + "\"");
        fail_atom(name, "parameter \"" + key + "\" does not apply to atom type \"" + type + "\": only " +
                            host_word_list(quoted) + " take it");
    }

    void set_named_enum_parameter(const std::string& name, const std::string& type, CDB_ATOM_BUILD& atom,
                                  const std::string& key, const NAMED_ENUM_PARAM& param, const json& value) const {
        if (type != param.element) {
            fail_atom(name, "parameter \"" + key + "\" does not apply to atom type \"" + type + "\": only \"" +
                                param.element + "\" takes it");
        }
        const auto given = value.is_string() ? value.get<std::string>() : std::string();
        if (std::find(param.values.begin(), param.values.end(), given) == param.values.end()) {
            std::vector<std::string> quoted;
            for (const char* allowed : param.values) quoted.push_back("\"" + std::string(allowed) + "\"");
            fail_atom(name, "parameter \"" + key + "\" takes " + host_word_list(quoted, " or "));
        }
        atom.node()->parameters().named_enums[param.name] = given;
    }

    void set_parameters(const std::string& name, const std::string& type, CDB_ATOM_BUILD& atom,
                        const json& parameters) {
        if (!parameters.is_object()) fail_atom(name, "\"parameters\" must be an object");
        for (const auto& [key, value] : parameters.items()) {
            if (auto kind = kind_parameter_table().find(key); kind != kind_parameter_table().end()) {
                set_kind_parameter(name, type, atom, key, kind->second, value);
                continue;
            }
            if (auto named = named_enum_parameter_table().find(key); named != named_enum_parameter_table().end()) {
                set_named_enum_parameter(name, type, atom, key, named->second, value);
                continue;
            }
            auto it = parameter_table().find(key);
            if (it == parameter_table().end()) fail_atom(name, "unknown parameter \"" + key + "\"");
            const PARAM_INFO& info = it->second;
            switch (info.kind) {
            case PARAM_KIND::ENUM:
                if (!value.is_number_integer()) fail_atom(name, "parameter \"" + key + "\" takes an integer");
                if (value.is_number_unsigned() ? value.get<uint64_t>() > INT32_MAX
                                               : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
                    fail_atom(name, "parameter \"" + key + "\" is out of range");
                }
                atom.enum_param(info.id, static_cast<int>(value.get<int64_t>()));
                break;
            case PARAM_KIND::INT:
                if (!value.is_number_integer()) fail_atom(name, "parameter \"" + key + "\" takes an integer");
                if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) {
                    fail_atom(name, "parameter \"" + key + "\" is out of range");
                }
                atom.int_param(info.id, value.get<int64_t>());
                break;
            case PARAM_KIND::BOOL:
                if (!value.is_boolean()) fail_atom(name, "parameter \"" + key + "\" takes true or false");
                atom.bool_param(info.id, value.get<bool>());
                break;
            case PARAM_KIND::STRING:
                if (!value.is_string()) fail_atom(name, "parameter \"" + key + "\" takes a string");
                atom.string_param(info.id, info.id == RECONFIG_SETTINGS_FILE_PARAM
                                               ? host_project_file(m_target.folder, value.get<std::string>())
                                               : value.get<std::string>());
                break;
            }
        }
    }

    static bool split_port(const std::string& text, std::string& port, uint16_t& index) {
        index = 0;
        const size_t bracket = text.find('[');
        if (bracket == std::string::npos) {
            port = text;
            return !port.empty();
        }
        if (text.back() != ']' || bracket == 0 || bracket + 2 >= text.size()) return false;
        port = text.substr(0, bracket);
        const std::string digits = text.substr(bracket + 1, text.size() - bracket - 2);
        if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        const unsigned long value = std::stoul(digits);
        if (value > 0xffff) return false;
        index = static_cast<uint16_t>(value);
        return true;
    }

    void connect_atom(const json& entry) {
        const std::string name = field(entry, "name")->get<std::string>();
        const json* connections_field = field(entry, "connections");
        if (connections_field == nullptr) {
            invert_inputs(entry, m_design.named.at(name));
            return;
        }
        const json& connections = *connections_field;
        if (!connections.is_object()) fail_atom(name, "\"connections\" must be an object");
        CDB_ATOM_NODE* atom = m_design.named.at(name);
        std::set<std::pair<uint32_t, uint16_t>> open_inputs;
        for (const auto& [input, source] : connections.items()) {
            std::string iport_name;
            uint16_t iindex = 0;
            if (!split_port(input, iport_name, iindex)) fail_atom(name, "bad input port \"" + input + "\"");
            const std::optional<uint32_t> iport = host_input_port_type(iport_name);
            check_input_port(atom, input, iport_name, iport, iindex);
            const auto iport_type = static_cast<DB_INPUT_PORT_TYPE>(*iport);
            // An open input: the netlist holds the term and nothing drives it, as a real netlist's
            // unused input (an output buffer on a reserved TX pin, say).
            if (source.is_null()) {
                if (atom->get_input_term_by_type(iport_type, iindex) != nullptr)
                    fail_atom(name, "input " + input + " is given twice");
                CDB_NETLIST_BUILDER::edit(atom).in(*iport, iindex);
                open_inputs.emplace(*iport, iindex);
                continue;
            }
            if (!source.is_string()) {
                fail_atom(name, "the source of " + input +
                                    " must be a string \"atom.PORT\", \"GND\" or \"VCC\" (or null: open)");
            }
            const std::string text = source.get<std::string>();
            // A constant: the netlist ties the input to ground or VCC, as a real netlist's tied-off input.
            if (text == "GND" || text == "VCC") {
                if (atom->get_input_term_by_type(iport_type, iindex) != nullptr || open_inputs.count({*iport, iindex}))
                    fail_atom(name, "input " + input + " is given twice");
                CDB_NETLIST_BUILDER::edit(atom).in(*iport, iindex);
                CDB_ATOM_ITERM* tied = atom->get_input_term_by_type(iport_type, iindex);
                if (text == "GND") cdb_atom_iterm_tie_to_gnd(*tied);
                if (text == "VCC") cdb_atom_iterm_tie_to_vcc(*tied);
                open_inputs.emplace(*iport, iindex);
                continue;
            }
            const size_t dot = text.rfind('.');
            if (dot == std::string::npos || dot == 0) {
                fail_atom(name, "the source of " + input + " must be \"atom.PORT\", not \"" + text + "\"");
            }
            const std::string source_name = text.substr(0, dot);
            auto found = m_design.named.find(source_name);
            if (found == m_design.named.end()) {
                fail_atom(name,
                          "dangling connection " + input + " <- \"" + text + "\": no atom \"" + source_name + "\"");
            }
            std::string oport_name;
            uint16_t oindex = 0;
            if (!split_port(text.substr(dot + 1), oport_name, oindex)) {
                fail_atom(name, "bad output port in \"" + text + "\"");
            }
            const std::optional<uint32_t> oport = host_output_port_type(oport_name);
            check_output_port(atom, input, text, found->second, oport_name, oport, oindex);
            const CDB_ATOM_ITERM* existing = atom->get_input_term_by_type(iport_type, iindex);
            if (existing != nullptr && existing->get_source() != nullptr) {
                fail_atom(name, "input " + input + " is driven twice");
            }
            if (open_inputs.count({*iport, iindex}) != 0) fail_atom(name, "input " + input + " is given twice");
            CDB_NETLIST_BUILDER::connect(found->second, *oport, oindex, atom, *iport, iindex);
            ++m_design.connection_count;
        }
        invert_inputs(entry, atom);
    }

    // "inverted": the connected inputs that take their driver inverted, as a netlist's input terms may.
    void invert_inputs(const json& entry, CDB_ATOM_NODE* atom) {
        const json* inverted = field(entry, "inverted");
        if (inverted == nullptr) return;
        const std::string& name = atom->get_instance_name();
        if (!inverted->is_array()) fail_atom(name, "\"inverted\" must be a list of connected inputs");
        for (const json& input : *inverted) {
            if (!input.is_string()) fail_atom(name, "\"inverted\" must be a list of connected inputs");
            const std::string text = input.get<std::string>();
            std::string port_name;
            uint16_t index = 0;
            const std::optional<uint32_t> port =
                split_port(text, port_name, index) ? host_input_port_type(port_name) : std::nullopt;
            CDB_ATOM_ITERM* iterm =
                port ? atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(*port), index) : nullptr;
            if (iterm == nullptr || iterm->get_source() == nullptr)
                fail_atom(name, "inverted input \"" + text + "\" is no connected input of the atom");
            cdb_atom_iterm_set_inverted(*iterm, true);
        }
    }

    // An atom has the ports its element has on the device, each by the names a design file gives the
    // port on that type (host_ports.h), and each port its bits: the netlist holds no term of another port
    // or bit, and the plug-in's checks would never see such a wire.
    void check_input_port(const CDB_ATOM_NODE* atom, const std::string& input, const std::string& port_name,
                          std::optional<uint32_t> port, uint16_t bit) const {
        if (const std::optional<std::string> missing = missing_port(atom, true, port_name, port))
            fail_atom(atom->get_instance_name(), "atom type " + *missing);
        if (const std::optional<std::string> past = bit_past_width(atom, true, port_name, *port, bit))
            fail_atom(atom->get_instance_name(), "input " + input + ": " + *past);
    }

    void check_output_port(const CDB_ATOM_NODE* atom, const std::string& input, const std::string& source_text,
                           const CDB_ATOM_NODE* source, const std::string& port_name, std::optional<uint32_t> port,
                           uint16_t bit) const {
        const std::string what = "the source of " + input + ", \"" + source_text + "\": ";
        if (const std::optional<std::string> missing = missing_port(source, false, port_name, port)) {
            fail_atom(atom->get_instance_name(),
                      what + "atom \"" + source->get_instance_name() + "\" of type " + *missing);
        }
        if (const std::optional<std::string> past = bit_past_width(source, false, port_name, *port, bit))
            fail_atom(atom->get_instance_name(), what + *past);
    }

    std::string type_of(const CDB_ATOM_NODE* atom) const {
        return dsym_enum_to_string(atom->get_element_enum(), DSYM_STRING_NAME);
    }

    std::vector<HOST_PORT> ports_of(const CDB_ATOM_NODE* atom, bool input) const {
        const HOST_ELEMENT_PORTS all = host_element_ports(*m_target.device, atom->get_element_enum());
        return input ? all.inputs : all.outputs;
    }

    // "\"TYPE\" has no input port \"PORT\": its inputs are ..." when the atom's element lacks the port (or
    // nothing knows the name), else nothing. Without a device only an unknown name is missing.
    std::optional<std::string> missing_port(const CDB_ATOM_NODE* atom, bool input, const std::string& port_name,
                                            std::optional<uint32_t> port) const {
        const std::string direction = input ? "input" : "output";
        const std::string type = type_of(atom);
        if (m_target.device == nullptr) {
            if (port) return std::nullopt;
            return "\"" + type + "\" has no " + direction + " port \"" + port_name + "\"";
        }
        const std::vector<HOST_PORT> ports = ports_of(atom, input);
        const bool fits =
            input ? host_input_port_name_fits(port_name, type) : host_output_port_name_fits(port_name, type);
        if (port && fits && has_port(ports, *port)) return std::nullopt;
        std::vector<std::string> names;
        for (const HOST_PORT& p : ports)
            names.push_back(input ? host_input_port_name(p.type, type) : host_output_port_name(p.type, type));
        return "\"" + type + "\" has no " + direction + " port \"" + port_name +
               "\": " + listed(direction + "s", names);
    }

    // "PORT of \"TYPE\" has 2 bits (PORT[0..1])" when the bit lies past the width of the atom's port.
    std::optional<std::string> bit_past_width(const CDB_ATOM_NODE* atom, bool input, const std::string& port_name,
                                              uint32_t port, uint16_t bit) const {
        if (m_target.device == nullptr) return std::nullopt;
        for (const HOST_PORT& p : ports_of(atom, input)) {
            if (p.type != port || bit < p.width) continue;
            const std::string bits = p.width == 1 ? port_name : port_name + "[0.." + std::to_string(p.width - 1) + "]";
            return port_name + " of \"" + type_of(atom) + "\" has " + std::to_string(p.width) +
                   (p.width == 1 ? " bit (" : " bits (") + bits + ")";
        }
        return std::nullopt;
    }

    static bool has_port(const std::vector<HOST_PORT>& ports, uint32_t port) {
        return std::any_of(ports.begin(), ports.end(), [&](const HOST_PORT& p) { return p.type == port; });
    }

    // "its inputs are A, B and 3360" (names first, alphabetically, then numbers), or "it has no inputs".
    static std::string listed(const std::string& what, std::vector<std::string> names) {
        if (names.empty()) return "it has no " + what;
        std::sort(names.begin(), names.end(), host_port_name_less);
        std::string text = "its " + what + " are " + names.front();
        for (size_t i = 1; i < names.size(); ++i) text += (i + 1 == names.size() ? " and " : ", ") + names[i];
        return text;
    }

    // A channel links one block of a kind to one of another through one port pair (the device data's
    // channel-cluster connections, an RX buffer's data output into its core-interface adapter, say): the
    // netlist never holds an atom of either kind linked through that pair to two of the other. Links
    // through other ports are the netlist's own business.
    void check_channel_links() const {
        const HOST_DEVICE_DATA data = host_device_data_of(m_target.device);
        if (data == nullptr) return;
        for (const HINF_CLUSTER_INFO& link : data->get_channel_cluster_connections()) {
            for (const CDB_ATOM_NODE* atom : m_design.atoms) {
                if (atom->get_element_enum() == link.m_src_element) check_loads_linked_once(atom, link);
                if (atom->get_element_enum() == link.m_dst_element) check_sources_linked_once(atom, link);
            }
        }
    }

    using ATOM_SET = std::set<const CDB_ATOM_NODE*, CDB_ATOM_NODE_ID_LESS>;

    // The atoms of the link's destination kind that `atom`'s link output drives at the link input.
    void check_loads_linked_once(const CDB_ATOM_NODE* atom, const HINF_CLUSTER_INFO& link) const {
        ATOM_SET linked;
        for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
            if (oterm->get_port_type() != link.m_src_oport) continue;
            for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
                if (load->get_port_type() == link.m_dst_iport &&
                    load->get_atom()->get_element_enum() == link.m_dst_element)
                    linked.insert(load->get_atom());
            }
        }
        fail_linked_twice(atom, link.m_dst_element, link, linked);
    }

    // The atoms of the link's source kind whose link output drives `atom`'s link input.
    void check_sources_linked_once(const CDB_ATOM_NODE* atom, const HINF_CLUSTER_INFO& link) const {
        ATOM_SET linked;
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            const CDB_ATOM_OTERM* source = iterm->get_source();
            if (iterm->get_port_type() != link.m_dst_iport || source == nullptr) continue;
            if (source->get_port_type() == link.m_src_oport &&
                source->get_atom()->get_element_enum() == link.m_src_element)
                linked.insert(source->get_atom());
        }
        fail_linked_twice(atom, link.m_src_element, link, linked);
    }

    void fail_linked_twice(const CDB_ATOM_NODE* atom, DEV_ELEMENT_ENUM other, const HINF_CLUSTER_INFO& link,
                           const ATOM_SET& linked) const {
        if (linked.size() < 2) return;
        const std::string kind = dsym_enum_to_string(atom->get_element_enum(), DSYM_STRING_NAME);
        const std::string other_kind = dsym_enum_to_string(other, DSYM_STRING_NAME);
        const std::string source = dsym_enum_to_string(link.m_src_element, DSYM_STRING_NAME);
        const std::string load = dsym_enum_to_string(link.m_dst_element, DSYM_STRING_NAME);
        fail_atom(atom->get_instance_name(),
                  "linked to \"" + (*linked.begin())->get_instance_name() + "\" and \"" +
                      (*std::next(linked.begin()))->get_instance_name() + "\" of type \"" + other_kind + "\" through " +
                      host_output_port_name(link.m_src_oport, source) + " into " +
                      host_input_port_name(link.m_dst_iport, load) + ": a channel links one " + kind + " and one " +
                      other_kind + " that way");
    }

    void check_reconfiguration_interfaces() const {
        if (const auto refusal = host_mixed_reconfiguration_interface(m_design.atoms, m_target.device, m_target.family))
            fail_atom(refusal->atom, refusal->what);
    }

    void check_read_only_inputs() const {
        if (const auto refusal = host_unrotatable_read_only_input(m_design.atoms, m_target.device))
            fail_atom(refusal->atom, refusal->what);
        if (const auto refusal = host_rotated_read_only_load(m_design.atoms, m_target.device))
            fail_atom(refusal->atom, refusal->what);
    }

    std::string m_origin;
    HOST_DESIGN& m_design;
    const HOST_DESIGN_TARGET& m_target;
    std::map<std::string, CDB_NETLIST_BUILDER> m_instances;  // by the instance's hierarchical name
};

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

CDB_ATOM_NODE* HOST_DESIGN::atom(const std::string& atom_name) const {
    const auto found = named.find(atom_name);
    return found == named.end() ? nullptr : found->second;
}

std::unique_ptr<HOST_DESIGN> host_parse_design(const std::string& text, const std::string& origin,
                                               const std::string& default_name, const HOST_DESIGN_TARGET& target) {
    auto design = std::make_unique<HOST_DESIGN>();
    design->name = default_name;
    READER(origin, *design, target).read(text);
    return design;
}

std::unique_ptr<HOST_DESIGN> host_read_design(const std::string& path, const HOST_DESIGN_TARGET& target) {
    HOST_DESIGN_TARGET in_folder = target;
    in_folder.folder = std::filesystem::path(path).parent_path().string();
    return host_parse_design(host_read_file("design file", path), "design file '" + path + "'", base_name(path),
                             in_folder);
}

void host_register_design_instances(const HOST_DESIGN& design) {
    for (const CDB_ATOM_NODE* atom : design.atoms) hdb_instance_name_add_path(atom->get_string_hpath());
}

std::string host_parameter_name(uint32_t id) {
    for (const auto& [name, info] : parameter_table()) {
        if (info.id == id) return name;
    }
    return "";
}
