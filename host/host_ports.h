// Port names a design file may use: those of the generated parts' table, which the device library's
// symbols take too (synth_xcvr_port_names.h). A port may also be given by its decimal port-type
// number, one the device library knows.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DEV_DEVICE;

std::optional<uint32_t> host_input_port_type(const std::string& name);
std::optional<uint32_t> host_output_port_type(const std::string& name);
// The design file's name of a port type (the library's, else the first in alphabetical order when
// several share the number); the decimal number when the design file has no name for it.
std::string host_input_port_name(uint32_t port_type);
std::string host_output_port_name(uint32_t port_type);
// The same on an atom of the element named `type`: of names that share a number, each names the port
// on its own types only (input 9 is a pad's PAD_IN and an output buffer's OBUF_DATA_IN).
std::string host_input_port_name(uint32_t port_type, const std::string& type);
std::string host_output_port_name(uint32_t port_type, const std::string& type);
// Whether a port name (or number) may name a port of an atom of the element named `type`: false for a
// name of a shared number that names the port on other types only.
bool host_input_port_name_fits(const std::string& name, const std::string& type);
bool host_output_port_name_fits(const std::string& name, const std::string& type);

// The order in which the host lists port names: names alphabetically, then numbers by value.
bool host_port_name_less(const std::string& a, const std::string& b);

// The ports an element has on the device: its block type's input and output port types with their
// widths in bits, ascending by type; none for an element without a block type.
struct HOST_PORT {
    uint32_t type = 0;
    int width = 1;
};
struct HOST_ELEMENT_PORTS {
    std::vector<HOST_PORT> inputs;
    std::vector<HOST_PORT> outputs;
};
HOST_ELEMENT_PORTS host_element_ports(const DEV_DEVICE& device, DEV_ELEMENT_ENUM element);
// One bit of a port as a design file names it: "NAME" for bit 0, "NAME[i]" for the others.
std::string host_port_bit(const std::string& name, uint32_t index);
