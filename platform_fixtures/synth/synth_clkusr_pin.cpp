/*
 * Adds one I/O pad block to the part's device, then a pad tied to it by gid, and fills in the
 * pad's data.
 */
#include "platform_fixtures/synth/synth_clkusr_pin.h"

#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <memory>

DEV_GLOBAL_ID synth_add_clkusr_pin(SYNTH_XCVR_DEVICE& part) {
    // The part must have at least one strip.
    const SYNTH_XCVR_STRIP& strip = part.strips.front();
    // Strip 0 stands on the left: its I/O blocks are one column further left; the row after its
    // channels holds only the reference-clock input buffer.
    const int io_x = strip.x - 1;
    // With y0 = 1 and six channels this gives row 7.
    const int row = strip.y0 + static_cast<int>(strip.channels.size());
    const DEV_GLOBAL_ID gid = part.device.add_block(synth::IO_PAD, io_x, row, 2);
    DEV_DEVICE& device = part.device.device();
    // An existing pad table is kept, since a new one would replace it along with the pads already
    // in it; the pad needs a table to be added to.
    if (device.get_pad_info() == nullptr) dev_device_set_pad_info(device, std::make_unique<DEV_PAD_INFO>());
    DEV_PAD& pad = dev_pad_info_add_pad(*device.get_pad_info(), gid);
    dev_pad_set_bool_data(pad, SYNTH_PAD_BOOL_CLKUSR, true);
    // The pin id is the pad's own id, which can be read only once the pad is in the table.
    dev_pad_set_int_data(pad, SYNTH_PAD_INT_PIN_ID, pad.get_pad_id());
    dev_pad_set_int_data(pad, synth::PAD_INT_BLOCK_GID, static_cast<int>(gid));
    dev_pad_set_string_data(pad, synth::PAD_STRING_PIN_NAME, "PIN_CLKUSR");
    dev_pad_set_string_data(pad, synth::PAD_STRING_PAD_TEXT, "CLKUSR");
    dev_pad_set_string_data(pad, synth::PAD_STRING_FUNCTION, "clkusr");
    return gid;
}
