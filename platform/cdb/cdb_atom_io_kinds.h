// The basic atom types and device elements of the I/O cells, behind the I/O kinds of CDB_ATOM_NODE
// (is_io_pad and the others).
#pragma once

#include <cstdint>

inline constexpr uint16_t CDB_BASIC_TYPE_IO_INPUT_BUFFER = 203;
inline constexpr uint16_t CDB_BASIC_TYPE_IO_OUTPUT_BUFFER = 204;
inline constexpr uint16_t CDB_BASIC_TYPE_IO_PAD = 205;
inline constexpr uint16_t CDB_ELEMENT_IO_INPUT_BUFFER = 646;
inline constexpr uint16_t CDB_ELEMENT_IO_OUTPUT_BUFFER = 647;
inline constexpr uint16_t CDB_ELEMENT_IO_PAD = 649;
