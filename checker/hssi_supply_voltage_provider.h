// What the checker model asks of the power-supply feature: the voltage chosen for a supply at a
// placed block. The feature lives above the checker, so the checker declares the question and the
// power layer registers where the answer comes from.
#pragma once

#include <cstdint>

// The voltage (a DEV_VOLTAGE_ENUM value) of the supply at the block of the global id; 0 when none is
// chosen or no power-supply feature runs.
using HSSI_SUPPLY_VOLTAGE_PROVIDER = int (*)(int supply, int gid);

// Registers the provider; the last registration counts. Returns the one registered before (null
// when none), so that a test can put it back.
HSSI_SUPPLY_VOLTAGE_PROVIDER hssi_set_supply_voltage_provider(HSSI_SUPPLY_VOLTAGE_PROVIDER provider);

// The registered provider's answer; 0 without a provider.
int hssi_supply_voltage_at_gid(int supply, int gid);
