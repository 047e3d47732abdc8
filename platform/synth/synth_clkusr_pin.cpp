#include "platform/synth/synth_clkusr_pin.h"

#include "platform/dev/dev_pad_info.h"
#include "platform/synth/synth_pads.h"
#include "platform/synth/synth_vocabulary.h"
#include "platform/synth/synth_xcvr_device.h"

#include <memory>

DEV_GLOBAL_ID synth_add_clkusr_pin(SYNTH_XCVR_DEVICE& part) {
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    // Strip 0 stands on the left: its I/O blocks are one column further left; the row after its
    // channels holds only the reference-clock input buffer.
    const int io_x = strip.x - 1;
    const int row = strip.y0 + static_cast<int>(strip.channels.size());
    const DEV_GLOBAL_ID gid = part.device.add_block(synth::IO_PAD, io_x, row, 2);
    DEV_DEVICE& device = part.device.device();
    if (device.get_pad_info() == nullptr) device.set_pad_info(std::make_unique<DEV_PAD_INFO>());
    DEV_PAD& pad = device.get_pad_info()->add_pad(gid);
    pad.set_bool_data(SYNTH_PAD_BOOL_CLKUSR, true)
        .set_int_data(SYNTH_PAD_INT_PIN_ID, pad.get_pad_id())
        .set_int_data(synth::PAD_INT_BLOCK_GID, static_cast<int>(gid))
        .set_string_data(synth::PAD_STRING_PIN_NAME, "PIN_CLKUSR")
        .set_string_data(synth::PAD_STRING_FUNCTION, "clkusr");
    return gid;
}
