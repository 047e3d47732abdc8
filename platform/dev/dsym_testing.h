// The registry of device-symbol names (dsym.h), filled by the tests, the generators and the
// stand-in fitter.
#pragma once

#include "platform/dev/dsym.h"

#include <cstdint>

// Registers (or renames) a value; the name is interned in the value's namespace. An earlier name
// of the value still converts back to it.
void dsym_register_element(uint16_t element, const char* name);
void dsym_register_input_port_type(uint32_t port_type, const char* name);
void dsym_register_output_port_type(uint32_t port_type, const char* name);
void dsym_register_atom_type(uint32_t atom_type, const char* name);
// Names a port type on one element only (dsym_port_name_on_element); the port type keeps its own name.
void dsym_register_element_input_port(uint16_t element, uint32_t port_type, const char* name);
void dsym_register_element_output_port(uint16_t element, uint32_t port_type, const char* name);
