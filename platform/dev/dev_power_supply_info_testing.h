// Builder of the part's power supplies (dev_power_supply_info.h), for the tests, the generators and
// the stand-in fitter.
#pragma once

#include "platform/dev/dev_power_supply_info.h"

#include <vector>

// The supply's valid voltages in millivolts, in the database's order (replacing earlier ones).
void dev_power_supply_info_set_valid_voltages_mv(DEV_POWER_SUPPLY_INFO& info, DEV_POWER_SUPPLY_ENUM supply,
                                                 std::vector<int> voltages_mv);
