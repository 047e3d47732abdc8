// What the two halves of the reset-sequencer rule share: the trace guarded by the load-time switch
// "hssi_debug_reset_sequencer_msg", and the device element of a quad.
//
// Built by: ZIDE_DE_FPP_MODULE, as part of HSSI_FPP_RESET_SEQUENCER_LEGALITY.
#pragma once

#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/dev/dev_enums.h"

template <typename... ARGS> void hssi_reset_sequencer_trace(const char* format, const ARGS&... args) {
    if (hssi_load_time_switches().debug_reset_sequencer_msg) hssi_debug_trace(format, args...);
}

// ZE_KORA_S; a device library without that name is an internal error.
DEV_ELEMENT_ENUM hssi_ze_kora_s_element();
