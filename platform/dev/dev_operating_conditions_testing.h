// Describing the operating conditions (dev_operating_conditions.h) of synthetic parts.
#pragma once

#include "platform/dev/dev_operating_conditions.h"

void dev_operating_conditions_set_default_corners(DEV_PART_ENUM part, DEV_TIMING_MODEL_ENUM slow,
                                                  DEV_TIMING_MODEL_ENUM fast);
void dev_operating_conditions_set_temperature(DEV_TIMING_MODEL_ENUM corner, int temperature);
// Forgets every description.
void dev_operating_conditions_reset();
