// The basic atom types and device elements of the core kinds of CDB_ATOM_NODE (is_port_atom,
// is_clock_buffer and the others).
#pragma once

#include <cstdint>

inline constexpr uint16_t CDB_BASIC_TYPE_INPUT_PORT_ATOM = 1;   // drives a blackbox's inside from one of its inputs
inline constexpr uint16_t CDB_BASIC_TYPE_OUTPUT_PORT_ATOM = 2;  // carries an inside signal to a blackbox's output
inline constexpr uint16_t CDB_BASIC_TYPE_CLOCK_BUFFER = 12;
inline constexpr uint16_t CDB_BASIC_TYPE_CLOCK_DIVIDER = 13;
inline constexpr uint16_t CDB_ELEMENT_CORE_LOGIC_BLOCK = 3810;
