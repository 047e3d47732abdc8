// How the strips' blocks meet the core: a late block reaches the core fabric over a core RE and a
// core-interface RE on the strip's interface and the fabric's track REs; core logic drives the
// reconfiguration interfaces' controls without a modelled route.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstddef>

class SYNTH_BLOCK_TYPE;
class SYNTH_XCVR_DEVICE;
struct HINF_DEVICE_DATA_DESC;
struct SYNTH_XCVR_STRIP;

// A track RE of the core fabric, spread over its tiles as the strips' own are.
DEV_GLOBAL_ID synth_xcvr_fabric_re(const SYNTH_XCVR_DEVICE& part, size_t n);

// The strip's core-interface RE and the core RE beside it, new, on the strip's row of the interface.
struct SYNTH_XCVR_CORE_CROSSING {
    DEV_GLOBAL_ID boundary;
    DEV_GLOBAL_ID core;
};
SYNTH_XCVR_CORE_CROSSING synth_add_xcvr_core_crossing(SYNTH_XCVR_DEVICE& part, const SYNTH_XCVR_STRIP& strip);

// A reconfiguration interface's control inputs, which core logic drives: unrouted inputs of its block type,
// and in the device data inputs the connectivity check takes without a route.
void synth_describe_xcvr_ksmm_controls(SYNTH_BLOCK_TYPE& ksmm);
void synth_exempt_xcvr_ksmm_controls(HINF_DEVICE_DATA_DESC& data, DEV_ELEMENT_ENUM ksmm);
