// Port names a design file may use, for the port types of the generated parts' blocks. A port may
// also be given by its decimal port-type number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::optional<uint32_t> host_input_port_type(const std::string& name);
std::optional<uint32_t> host_output_port_type(const std::string& name);
