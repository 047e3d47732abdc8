#include "checker/hssi_supply_voltage_provider.h"

namespace {

HSSI_SUPPLY_VOLTAGE_PROVIDER s_provider = nullptr;

}  // namespace

HSSI_SUPPLY_VOLTAGE_PROVIDER hssi_set_supply_voltage_provider(HSSI_SUPPLY_VOLTAGE_PROVIDER provider) {
    const HSSI_SUPPLY_VOLTAGE_PROVIDER previous = s_provider;
    s_provider = provider;
    return previous;
}

// A module without a power-supply feature has no voltage to tell: the checks that ask skip themselves.
int hssi_supply_voltage_at_gid(int supply, int gid) { return s_provider != nullptr ? s_provider(supply, gid) : 0; }
