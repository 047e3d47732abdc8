/*
 * Translates between lists of millivolt values and int bit masks, using each voltage's position in
 * the supply's list. Both directions fetch that list through one checked lookup, and a mask
 * decodes to the voltages it came from only against the same list. No state is kept here; the
 * caller passes the map to each call.
 */
#include "power/hssi_voltage_set_codec.h"

#include "foundation/hssi_assert.h"

#include <algorithm>
#include <iterator>

namespace {

// The supply's ascending valid voltages, checked as both directions require.
const std::vector<int>& sorted_valid_voltages_of(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map,
                                                 int supply) {
    auto iter = m_power_supply_to_valid_voltages_map.find(supply);
    HSSI_ASSERT(iter != m_power_supply_to_valid_voltages_map.end());
    const std::vector<int>& sorted_valid_voltages = iter->second;
    // Fewer than 15 entries keeps every shift at 13 or below, so an encoded mask is never negative
    // and cannot collide with -1.
    HSSI_ASSERT(sorted_valid_voltages.size() < 15);
    return sorted_valid_voltages;
}

}  // namespace

unsigned HSSI_VOLTAGE_SET_CODEC::supply_index(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map,
                                              int supply) {
    auto iter = m_power_supply_to_valid_voltages_map.find(supply);
    const auto id = static_cast<size_t>(std::distance(m_power_supply_to_valid_voltages_map.begin(), iter));
    // For an unknown supply, find gives end(), whose distance equals the map's size, so this check
    // catches it.
    HSSI_ASSERT(id < m_power_supply_to_valid_voltages_map.size());
    return static_cast<unsigned>(id);
}

int HSSI_VOLTAGE_SET_CODEC::encode_voltage_set(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map,
                                               int supply, const std::vector<int>& voltages) {
    const std::vector<int>& sorted_valid_voltages =
        sorted_valid_voltages_of(m_power_supply_to_valid_voltages_map, supply);
    HSSI_ASSERT(voltages.size() <= sorted_valid_voltages.size());
    int mask = 0;
    for (int voltage : voltages) {
        auto find_result = std::find(sorted_valid_voltages.begin(), sorted_valid_voltages.end(), voltage);
        HSSI_ASSERT(find_result != sorted_valid_voltages.end());
        mask |= 1 << std::distance(sorted_valid_voltages.begin(), find_result);
    }
    return mask;
}

void HSSI_VOLTAGE_SET_CODEC::decode_voltage_set(const HSSI_SUPPLY_VOLTAGES_MAP& m_power_supply_to_valid_voltages_map,
                                                std::vector<int>& out_mv, int supply, int mask) {
    const std::vector<int>& sorted_valid_voltages =
        sorted_valid_voltages_of(m_power_supply_to_valid_voltages_map, supply);
    out_mv.clear();
    int bit = 1;
    for (int voltage : sorted_valid_voltages) {
        // Bits past the end of the list are not tested: -1 yields every valid voltage, 0 leaves
        // the output empty, and 6 picks the second and third entries.
        if ((mask & bit) != 0) out_mv.push_back(voltage);
        bit <<= 1;
    }
}
