/*
 * Replaces a supply's whole voltage list through a friend struct that reaches the private map; the
 * values are stored in the order given, without checks.
 */
#include "platform/dev/dev_power_supply_info_testing.h"

struct DEV_POWER_SUPPLY_INFO_TESTING {
    static auto& valid_voltages_mv(DEV_POWER_SUPPLY_INFO& info) { return info.m_valid_voltages_mv; }
};

void dev_power_supply_info_set_valid_voltages_mv(DEV_POWER_SUPPLY_INFO& info, DEV_POWER_SUPPLY_ENUM supply,
                                                 std::vector<int> voltages_mv) {
    DEV_POWER_SUPPLY_INFO_TESTING::valid_voltages_mv(info)[supply] = std::move(voltages_mv);
}
