// The device database's operating conditions: the timing corners a part is analysed at by default
// and the junction temperature of each corner. Parts and corners that were never described answer
// the stand-in's defaults: slow corner 1 at 100 degrees, fast corner 2 at -40 degrees, 0 degrees for
// any other corner. Described through dev_operating_conditions_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"

enum DEV_TIMING_MODEL_ENUM : int32_t {};

inline constexpr DEV_TIMING_MODEL_ENUM DEV_DEFAULT_SLOW_TIMING_MODEL = static_cast<DEV_TIMING_MODEL_ENUM>(1);
inline constexpr DEV_TIMING_MODEL_ENUM DEV_DEFAULT_FAST_TIMING_MODEL = static_cast<DEV_TIMING_MODEL_ENUM>(2);

class DEV_OPERATING_CONDITIONS {
public:
    static DEV_TIMING_MODEL_ENUM get_default_slow_timing_corner(DEV_PART_ENUM part);
    static DEV_TIMING_MODEL_ENUM get_default_fast_timing_corner(DEV_PART_ENUM part);
    // In degrees Celsius.
    static int get_temperature_from_timing_model_enum(DEV_TIMING_MODEL_ENUM corner);
};
