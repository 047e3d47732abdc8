/*
 * Turns a (region, supply) pair into its bit index, row by row, and raises an internal error for a
 * pair outside the model instead of returning an index into another row.
 */
#include "power/hssi_power_sets.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"

size_t hssi_region_supply_bit(int region, int supply) {
    if (region < 0 || region >= DEV_POWER_REGION_MAX || supply < 0 || supply >= DEV_POWER_SUPPLY_COUNT) {
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Device data fault: power region %d or power supply %d of a "
                                                  "package net row is outside the power model",
                                                  region, supply)
                                .c_str());
    }
    // Region 2 with supply 5 is bit 2 * 773 + 5 = 1551.
    return static_cast<size_t>(region) * DEV_POWER_SUPPLY_COUNT + static_cast<size_t>(supply);
}
