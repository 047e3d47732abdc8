// The device database's power vocabulary: supplies (power rails), power regions and voltages, as
// distinct integer types so that the translators and string look-ups can be overloaded on them.
// Values are plain numbers; their names are the database's (DEV_ENUM_TRANSLATOR, dstr_).
#pragma once

#include <cstdint>

// Supplies 0 .. 772.
enum DEV_POWER_SUPPLY_ENUM : int32_t {};
inline constexpr int DEV_POWER_SUPPLY_COUNT = 773;

// Regions 0 .. 158; DEV_POWER_REGION_MAX stands for "no region".
enum DEV_POWER_REGION_ENUM : int32_t {};
inline constexpr DEV_POWER_REGION_ENUM DEV_POWER_REGION_MAX = static_cast<DEV_POWER_REGION_ENUM>(159);

// Voltages 0 .. 156: 0 is "no voltage", 1 is 0 V.
enum DEV_VOLTAGE_ENUM : int32_t {};
inline constexpr DEV_VOLTAGE_ENUM DEV_VOLTAGE_NONE = static_cast<DEV_VOLTAGE_ENUM>(0);
inline constexpr DEV_VOLTAGE_ENUM DEV_VOLTAGE_0V = static_cast<DEV_VOLTAGE_ENUM>(1);
inline constexpr int DEV_VOLTAGE_COUNT = 157;
