// Port names a design file may use, for the port types of the generated parts' blocks. A port may
// also be given by its decimal port-type number, one the device library knows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::optional<uint32_t> host_input_port_type(const std::string& name);
std::optional<uint32_t> host_output_port_type(const std::string& name);
// The design file's name of a port type (the first name in alphabetical order when several share
// the number); the decimal number when the design file has no name for it.
std::string host_input_port_name(uint32_t port_type);
std::string host_output_port_name(uint32_t port_type);
// One bit of a port as a design file names it: "NAME" for bit 0, "NAME[i]" for the others.
std::string host_port_bit(const std::string& name, uint32_t index);
