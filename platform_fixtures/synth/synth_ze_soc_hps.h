// The processor system of a ZE part ("SOC_HPS"), as far as the core-clock preparation reads it: its user
// clock into the core (output 14681), which the device data lists as an output promoted automatically, and
// which never counts as driving core routing, whatever routes the part gives it. The processor system
// is placed by its own periphery, never by the transceiver module: the part describes its type, with the
// port a design file wires, and places no block of it.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// Chosen for generated parts; the plug-in finds the element by its name.
inline constexpr DEV_ELEMENT_ENUM SOC_HPS = static_cast<DEV_ELEMENT_ENUM>(3851);
inline constexpr uint32_t OPORT_HPS_USER_CLOCK = 14681;

}  // namespace synth_xcvr

// Describes the type on a ZE part; called with the other types, before any block is placed.
void synth_describe_ze_soc_hps_type(SYNTH_DEVICE& device);
// Adds what the device data says of the user clock (nothing on other families); before make_current.
void synth_add_ze_soc_hps_data(SYNTH_XCVR_DEVICE& part);
