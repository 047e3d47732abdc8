// Voltage sets of one supply as bit masks: bit i stands for the i-th entry (from 0) of the supply's
// valid voltages sorted ascending in millivolts. A supply has at most 14 valid voltages (bits 0 to
// 13); 0 is the empty set and -1 is used by the xN solver for "no constraint".
//
//   HSSI_SUPPLY_VOLTAGES_MAP valid = {{HSSI_SUPPLY_VCCT, {900, 1030, 1120}}};
//   int mask = HSSI_VOLTAGE_SET_CODEC::encode_voltage_set(valid, HSSI_SUPPLY_VCCT, {1120, 900});  // 0b101
#pragma once

#include <map>
#include <vector>

// Supply -> its valid voltages in millivolts, ascending.
using HSSI_SUPPLY_VOLTAGES_MAP = std::map<int, std::vector<int>>;

class HSSI_VOLTAGE_SET_CODEC {
public:
    // The supply's position among the map's keys in ascending order; an internal error when the
    // supply is no key.
    static unsigned supply_index(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map, int supply);
    // Each voltage must be one of the supply's valid voltages; duplicates set the same bit.
    static int encode_voltage_set(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map, int supply,
                                  const std::vector<int>& voltages);
    // The voltages of the mask, ascending (the first is the lowest).
    static void decode_voltage_set(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map,
                                   std::vector<int>& out_mv, int supply, int mask);
};
