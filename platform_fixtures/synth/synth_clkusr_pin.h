// The CLKUSR pin of a generated transceiver part (synth_xcvr_device.h): the user clock pin that
// inserted transceiver atoms may take their clock from. One I/O pad block beside strip 0's
// reference-clock input buffer and its pad "PIN_CLKUSR", marked by pad boolean 87, with its pin id
// (integer datum 1) and its pad text "CLKUSR" (string 4), the name a device's data gives the pin.
#pragma once

#include "platform/dev/dev_enums.h"

class SYNTH_XCVR_DEVICE;

inline constexpr int SYNTH_PAD_BOOL_CLKUSR = 87;
inline constexpr int SYNTH_PAD_INT_PIN_ID = 1;

// Adds the pin to a part whose pads are already made (synth_add_xcvr_pads); returns the pad block's gid.
DEV_GLOBAL_ID synth_add_clkusr_pin(SYNTH_XCVR_DEVICE& part);
