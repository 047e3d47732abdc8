// The device and netlist databases' enumerations, as distinct integer types so that the
// symbol and string look-ups can be overloaded on them. Values are plain numbers; their
// meaning is the databases'.
#pragma once

#include <cstdint>

enum DEV_ELEMENT_ENUM : uint16_t {};
enum DB_INPUT_PORT_TYPE : uint32_t {};
enum DB_OUTPUT_PORT_TYPE : uint32_t {};
enum DEV_FAMILY_ENUM : int32_t {};
enum DEV_DEVICE_ENUM : int32_t {};
enum DEV_PART_ENUM : int32_t {};
enum DEV_SPEED_ENUM : int32_t {};
enum DEV_IO_STANDARD_ENUM : int32_t {};
enum CDB_ATOM_TYPE : uint32_t {};
enum CDB_ATOM_BASIC_TYPE : uint16_t {};

// Global ids of the device graph (routing elements and placement blocks).
using DEV_GLOBAL_ID = uint32_t;
inline constexpr DEV_GLOBAL_ID DEV_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

// Fixed limits of the stand-in databases.
inline constexpr uint16_t DEV_GENERIC_ELEMENT_VALUE = 4000;   // elements are 1 .. 3999
inline constexpr uint32_t DB_INPUT_PORT_TYPE_MAX_VALUE = 40000;
inline constexpr uint32_t DB_OUTPUT_PORT_TYPE_MAX_VALUE = 40000;
inline constexpr uint32_t CDB_ATOM_TYPE_MAX_VALUE = 1000;
