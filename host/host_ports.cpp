#include "host/host_ports.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_blk_type_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

using namespace synth_xcvr;

// A port type given by its number: one the device library knows, below the enum's "none" value
// (beyond it the port has no name, and the plug-in's messages would name it "").
template <typename PORT_TYPE> std::optional<uint32_t> number(const std::string& name) {
    if (name.empty() || name.size() > 9) return std::nullopt;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const auto value = static_cast<uint32_t>(std::strtoul(name.c_str(), nullptr, 10));
    if (value >= static_cast<uint32_t>(dsym_get_max_enum<PORT_TYPE>())) return std::nullopt;
    return value;
}

// A design file's name of a port type. Where two names share a number, each names the port on its own
// atom types only (a pad's input 9 is PAD_IN, an output buffer's OBUF_DATA_IN); a name without types
// names the port on every type that has it.
struct PORT_NAME {
    std::string name;
    uint32_t number;
    std::vector<std::string> types = {};
};

using PORT_NAMES = std::vector<PORT_NAME>;

const PORT_NAME* entry(const PORT_NAMES& table, const std::string& name) {
    for (const PORT_NAME& port : table) {
        if (port.name == name) return &port;
    }
    return nullptr;
}

template <typename PORT_TYPE> std::optional<uint32_t> find(const PORT_NAMES& table, const std::string& name) {
    if (const PORT_NAME* port = entry(table, name)) return port->number;
    return number<PORT_TYPE>(name);
}

bool names_on(const PORT_NAME& port, const std::string& type) {
    return port.types.empty() || std::find(port.types.begin(), port.types.end(), type) != port.types.end();
}

// The reference-clock inputs of the families' dividers, which take the pin's input buffer.
const std::vector<std::string> REFCLK_DIVIDERS = {"HSSI_MK_REFCLK_DIVIDER", "HSSI_MK3_REFCLK_DIVIDER",
                                                  "IPKORATOP_YXTOP_WRAP"};

const PORT_NAMES& input_ports() {
    static const PORT_NAMES table = {
        {"CORE_IN", 12},
        {"PAD_IN", IPORT_OBUF_DATA_IN, {"IO_PAD"}},
        {"OBUF_DATA_IN", IPORT_OBUF_DATA_IN, {"IO_OUTPUT_BUFFER"}},
        {"IBUF_PAD_IN", IPORT_IBUF_PAD_IN, {"IO_INPUT_BUFFER"}},
        {"HIP_IN", IPORT_HIP_IN},
        {"RX_DATA_IN", IPORT_RX_DATA_IN},
        {"PLL_REFCLK", IPORT_PLL_REFCLK},
        {"REFCLK_IN", IPORT_IBUF_PAD_IN, REFCLK_DIVIDERS},
        {"KSMM", IPORT_KSMM},
        {"TX_CGB_CLOCK", IPORT_TX_CGB_CLOCK},
        {"CDR_LOOPBACK", IPORT_CDR_LOOPBACK},
        {"RX_CDR_CLOCK", IPORT_RX_CDR_CLOCK},
        {"TX_CGB_CLOCK_IN", IPORT_TX_CGB_CLOCK_IN},
        {"TX_DATA_IN", IPORT_TX_DATA_IN},
        {"TX_CGB_BONDING", IPORT_TX_CGB_BONDING},
        {"PLD_ADAPT_CORE", IPORT_PLD_ADAPT_CORE},
        {"PLD_ADAPT_RX", IPORT_PLD_ADAPT_RX},
        {"MASTER_CGB_CLOCK", IPORT_MASTER_CGB_CLOCK},
        {"PMA_AUX", IPORT_PMA_AUX},
        {"TX_PCS_DATA", IPORT_TX_PCS_DATA},
        {"TX_PCS_BOND", IPORT_TX_PCS_BOND},
        {"DESKEW_CLOCK", IPORT_TX_DESKEW_CLOCK},
        {"F2SDRAM_CLK", IPORT_F2SDRAM_CLK},
        {"F2SOC_CLK", IPORT_F2SOC_CLK},
        {"TX_REVERSE_LOOPBACK", IPORT_TX_REVERSE_LOOPBACK},
        {"TX_HIP", IPORT_TX_HIP},
        {"HIP_PERST", IPORT_HIP_PERST},
        {"TX_CGB_X1", IPORT_TX_CGB_X1},
    };
    return table;
}

const PORT_NAMES& output_ports() {
    static const PORT_NAMES table = {
        {"CORE_OUT", 9, {"CORE_LAB"}},
        {"PAD_OUT", 10, {"IO_PAD"}},
        {"OBUF_PAD_OUT", 9, {"IO_OUTPUT_BUFFER"}},
        {"IBUF_DATA_OUT", OPORT_IBUF_DATA_OUT, {"IO_INPUT_BUFFER"}},
        {"KSMM", OPORT_KSMM},
        {"PMA_AUX", OPORT_PMA_AUX},
        {"PLL_CLOCK", OPORT_PLL_CLOCK},
        {"CDR_CLOCK", OPORT_CDR_CLOCK},
        {"CGB_CLOCK", OPORT_CGB_CLOCK},
        {"RX_LOOPBACK", OPORT_RX_LOOPBACK},
        {"TX_DATA_OUT", OPORT_TX_DATA_OUT},
        {"PLD_ADAPT_MUX", OPORT_PLD_ADAPT_MUX},
        {"REFCLK_CORE", OPORT_REFCLK_CORE},
        {"PLD_ADAPT_DCM", OPORT_PLD_ADAPT_DCM},
        {"RX_DATA_OUT", OPORT_RX_DATA_OUT},
        {"HIP_CORE", OPORT_HIP_CORE},
        {"TX_PCS_DATA", OPORT_TX_PCS_DATA},
        {"TX_PCS_BOND_A", OPORT_TX_PCS_BOND_A},
        {"TX_PCS_BOND_MID", OPORT_TX_PCS_BOND_MID},
        {"TX_PCS_BOND_B", OPORT_TX_PCS_BOND_B},
        {"OSC_CLOCK", 388},
        {"F2SDRAM_RDATA", OPORT_F2SDRAM_RDATA},
        {"F2SOC_RDATA", OPORT_F2SOC_RDATA},
        {"RX_REVERSE_LOOPBACK", OPORT_RX_REVERSE_LOOPBACK},
        {"HIP_TX", OPORT_HIP_TX},
    };
    return table;
}

// The first name in alphabetical order of the port type on `type` (on any type when `type` is null).
std::string name_of(const PORT_NAMES& table, uint32_t port_type, const std::string* type) {
    const PORT_NAME* first = nullptr;
    for (const PORT_NAME& port : table) {
        if (port.number != port_type || (type != nullptr && !names_on(port, *type))) continue;
        if (first == nullptr || port.name < first->name) first = &port;
    }
    return first != nullptr ? first->name : std::to_string(port_type);
}

bool name_fits(const PORT_NAMES& table, const std::string& name, const std::string& type) {
    const PORT_NAME* port = entry(table, name);
    return port == nullptr || names_on(*port, type);
}

// The port types of one direction of an element's block type, each once (at its widest), ascending.
std::vector<HOST_PORT> block_ports(const DEV_DEVICE& device, DEV_ELEMENT_ENUM element, int direction) {
    std::map<uint32_t, int> ports;
    const DEV_DIE_INFO* die = device.get_die_info();
    const DYGR_DIE_INFO* graph = die != nullptr ? die->get_dygr_die_info() : nullptr;
    const DYGR_BLK_TYPE_INFO* type = graph != nullptr ? graph->get_place_info()->get_block_type_info(element) : nullptr;
    if (type == nullptr) return {};
    for (const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation : type->get_physical_implementation_list()) {
        for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
            if (port.get_type() != direction) continue;
            int& width = ports[port.get_port_type_index()];
            width = std::max(width, port.get_bus_width());
        }
    }
    std::vector<HOST_PORT> list;
    for (const auto& [type, width] : ports) list.push_back({type, width});
    return list;
}

}  // namespace

std::optional<uint32_t> host_input_port_type(const std::string& name) {
    return find<DB_INPUT_PORT_TYPE>(input_ports(), name);
}
std::optional<uint32_t> host_output_port_type(const std::string& name) {
    return find<DB_OUTPUT_PORT_TYPE>(output_ports(), name);
}
std::string host_input_port_name(uint32_t port_type) { return name_of(input_ports(), port_type, nullptr); }
std::string host_output_port_name(uint32_t port_type) { return name_of(output_ports(), port_type, nullptr); }
std::string host_input_port_name(uint32_t port_type, const std::string& type) {
    return name_of(input_ports(), port_type, &type);
}
std::string host_output_port_name(uint32_t port_type, const std::string& type) {
    return name_of(output_ports(), port_type, &type);
}
bool host_input_port_name_fits(const std::string& name, const std::string& type) {
    return name_fits(input_ports(), name, type);
}
bool host_output_port_name_fits(const std::string& name, const std::string& type) {
    return name_fits(output_ports(), name, type);
}

bool host_port_name_less(const std::string& a, const std::string& b) {
    const bool a_number = !a.empty() && a.find_first_not_of("0123456789") == std::string::npos;
    const bool b_number = !b.empty() && b.find_first_not_of("0123456789") == std::string::npos;
    if (a_number != b_number) return b_number;
    if (a_number && a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

HOST_ELEMENT_PORTS host_element_ports(const DEV_DEVICE& device, DEV_ELEMENT_ENUM element) {
    return {block_ports(device, element, DYGR_BLK_PORT_INFO::INPUT_PORT),
            block_ports(device, element, DYGR_BLK_PORT_INFO::OUTPUT_PORT)};
}

std::string host_port_bit(const std::string& name, uint32_t index) {
    return index == 0 ? name : name + "[" + std::to_string(index) + "]";
}
