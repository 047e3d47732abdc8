// The part's power supplies: the voltages each supply may be set to, in millivolts, in the
// database's order (not necessarily ascending). A supply the part does not describe has none.
#pragma once

#include "platform/dev/dev_power_enums.h"

#include <map>
#include <vector>

class DEV_POWER_SUPPLY_INFO {
public:
    virtual ~DEV_POWER_SUPPLY_INFO() = default;

    // Empty for a supply without valid voltages.
    const std::vector<int>& get_valid_voltages_mv(DEV_POWER_SUPPLY_ENUM supply) const;

    // Builder.
    void set_valid_voltages_mv(DEV_POWER_SUPPLY_ENUM supply, std::vector<int> voltages_mv) {
        m_valid_voltages_mv[supply] = std::move(voltages_mv);
    }

private:
    std::map<DEV_POWER_SUPPLY_ENUM, std::vector<int>> m_valid_voltages_mv;
};
