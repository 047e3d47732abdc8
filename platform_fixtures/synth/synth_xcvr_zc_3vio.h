// The 3V I/O output-enable block type of the ZC family ("AIB_3VIO_OE", its output "AIB_3VIO_OE_OUT"),
// which the checker's 3V I/O rule counts and follows to the I/O clusters whose output enables it drives.
// Its atoms are the plug-in's cells (the type stands in the device data's transceiver section). A ZC part
// has one such block, beside its first strip's crypto core, whose output reaches no I/O cluster: the part
// has no 3V I/O set, and a design of two enable blocks exceeds it.
#pragma once

#include "platform/hinf/hinf_device_data.h"

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the type on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_3vio_type(SYNTH_DEVICE& device);
// Lists the type in the device data's transceiver section.
void synth_add_zc_3vio_data(HINF_DEVICE_DATA_DESC& data);
// Places the block on a ZC part (nothing on other families); after every other block of the part.
void synth_place_zc_3vio_block(SYNTH_XCVR_DEVICE& part);
