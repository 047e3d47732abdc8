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
// Boolean data of a package pin (pin 46 marks a GT-capable channel pin); all bits set means none.
enum DEV_PIN_BOOL_DATA_ENUM : int32_t { DEV_PIN_BOOL_DATA_NONE = -1 };
// Kinds of traits a device or a part may carry, and kinds of per-part resources.
enum DEV_DEVICE_TRAIT_ENUM : int32_t {};
enum DEV_PART_TRAIT_ENUM : int32_t {};
enum DEV_DEVICE_RESOURCE_ENUM : int32_t {};

// Parts with no real identity: the invalid part and the generic part of a family-less flow.
inline constexpr DEV_PART_ENUM DEV_PART_INVALID = static_cast<DEV_PART_ENUM>(0);
inline constexpr DEV_PART_ENUM DEV_PART_GENERIC = static_cast<DEV_PART_ENUM>(1);

// The element value that names no element.
inline constexpr DEV_ELEMENT_ENUM DEV_ELEMENT_INVALID = static_cast<DEV_ELEMENT_ENUM>(0);

// Global ids of the device graph (routing elements and placement blocks).
using DEV_GLOBAL_ID = uint32_t;
inline constexpr DEV_GLOBAL_ID DEV_ILLEGAL_GLOBAL_ID = 0xFFFFFFFFu;

// Fixed limits of the stand-in databases.
inline constexpr uint16_t DEV_GENERIC_ELEMENT_VALUE = 4000;  // elements are 1 .. 3999
inline constexpr uint32_t DB_INPUT_PORT_TYPE_MAX_VALUE = 40000;
inline constexpr uint32_t DB_OUTPUT_PORT_TYPE_MAX_VALUE = 40000;
// Family atom types reach the element range (some atom types equal element values).
inline constexpr uint32_t CDB_ATOM_TYPE_MAX_VALUE = 4000;
