// How a late block of a strip reaches the core fabric: a core RE and a core-interface RE on the strip's
// interface, and the fabric's track REs.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstddef>

class SYNTH_XCVR_DEVICE;
struct SYNTH_XCVR_STRIP;

// A track RE of the core fabric, spread over its tiles as the strips' own are.
DEV_GLOBAL_ID synth_xcvr_fabric_re(const SYNTH_XCVR_DEVICE& part, size_t n);

// The strip's core-interface RE and the core RE beside it, new, on the strip's row of the interface.
struct SYNTH_XCVR_CORE_CROSSING {
    DEV_GLOBAL_ID boundary;
    DEV_GLOBAL_ID core;
};
SYNTH_XCVR_CORE_CROSSING synth_add_xcvr_core_crossing(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip);
