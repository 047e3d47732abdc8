#include "host/host_ports.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_blk_type_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_xcvr_port_names.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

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

using PORT_NAMES = std::vector<SYNTH_PORT_NAME>;

const SYNTH_PORT_NAME* entry(const PORT_NAMES& table, const std::string& name) {
    for (const SYNTH_PORT_NAME& port : table) {
        if (port.name == name) return &port;
    }
    return nullptr;
}

template <typename PORT_TYPE> std::optional<uint32_t> find(const PORT_NAMES& table, const std::string& name) {
    if (const SYNTH_PORT_NAME* port = entry(table, name)) return port->number;
    return number<PORT_TYPE>(name);
}

// A name without types names the port on every type that has it; one with types, on those only.
bool names_on(const SYNTH_PORT_NAME& port, const std::string& type) {
    return port.types.empty() || std::find(port.types.begin(), port.types.end(), type) != port.types.end();
}

const PORT_NAMES& input_ports() { return synth_xcvr_input_port_names(); }
const PORT_NAMES& output_ports() { return synth_xcvr_output_port_names(); }

// The name of the port type on `type` (on any type when `type` is null): the library's where it names
// the port there, else the first in alphabetical order; the number when the table names none.
std::string name_of(const PORT_NAMES& table, uint32_t port_type, const std::string* type) {
    const SYNTH_PORT_NAME* first = nullptr;
    for (const SYNTH_PORT_NAME& port : table) {
        if (port.number != port_type || (type != nullptr && !names_on(port, *type))) continue;
        if (first == nullptr || (port.library && !first->library) ||
            (port.library == first->library && port.name < first->name))
            first = &port;
    }
    return first != nullptr ? first->name : std::to_string(port_type);
}

bool name_fits(const PORT_NAMES& table, const std::string& name, const std::string& type) {
    const SYNTH_PORT_NAME* port = entry(table, name);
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
