// The part's power supplies: the voltages each supply may be set to, in millivolts, in the
// database's order (not necessarily ascending). A supply the part does not describe has none.
// Built through dev_power_supply_info_testing.h.
#pragma once

#include "platform/dev/dev_power_enums.h"

#include <map>
#include <vector>

class DEV_POWER_SUPPLY_INFO {
public:
    virtual ~DEV_POWER_SUPPLY_INFO() = default;

    // Empty for a supply without valid voltages.
    const std::vector<int>& get_valid_voltages_mv(DEV_POWER_SUPPLY_ENUM supply) const;

private:
    friend struct DEV_POWER_SUPPLY_INFO_TESTING;  // its builder (dev_power_supply_info_testing.h)
    std::map<DEV_POWER_SUPPLY_ENUM, std::vector<int>> m_valid_voltages_mv;
};
