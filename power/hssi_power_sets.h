// The dense sets of the power model: supplies (773 bits, one per DEV_POWER_SUPPLY_ENUM) and
// (region, supply) pairs (159 x 773 bits, bit region * 773 + supply), so that a hook tests a pair in
// constant time.
#pragma once

#include "platform/dev/dev_power_enums.h"

#include <bitset>
#include <cstddef>
#include <vector>

using HSSI_SUPPLY_SET = std::bitset<DEV_POWER_SUPPLY_COUNT>;
using HSSI_REGION_SUPPLY_SET = std::vector<bool>;

inline constexpr size_t HSSI_REGION_SUPPLY_BITS = size_t{DEV_POWER_REGION_MAX} * DEV_POWER_SUPPLY_COUNT;

// Bit region * 773 + supply. A region outside 0 .. 158 or a supply outside 0 .. 772 comes from a
// power region or supply name of the device data that the database's translators do not know: an
// internal error naming that fault.
size_t hssi_region_supply_bit(int region, int supply);
