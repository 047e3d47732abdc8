/*
 * Looks up a supply's voltage list; a static empty list lets a miss return a reference too.
 */
#include "platform/dev/dev_power_supply_info.h"

const std::vector<int>& DEV_POWER_SUPPLY_INFO::get_valid_voltages_mv(DEV_POWER_SUPPLY_ENUM supply) const {
    static const std::vector<int> none;
    auto it = m_valid_voltages_mv.find(supply);
    return it != m_valid_voltages_mv.end() ? it->second : none;
}
