// The 3V I/O output-enable block type of the ZC family ("AIB_3VIO_OE", its output "AIB_3VIO_OE_OUT"),
// which the checker's 3V I/O rule counts and follows to the I/O clusters whose output enables
// ("IPORT_OUTPUT_ENABLE") it drives. Its atoms are the plug-in's cells (the type stands in the device data's
// transceiver section). A ZC part has one such block, beside its first strip's crypto core, and six 3V I/O
// output pins "PIN_io3v_<k>" (pad texts "IO3V<k>") whose output buffers' enables the block's output reaches
// over two branches of three pins each: the part has two 3V I/O sets, pins 0 to 2 and pins 3 to 5. The enable
// routing is the I/O periphery's, which names its nodes by the bare port names the rule interns: the
// framework lays it out once the module has built the device, and links an enable cell to the I/O cluster
// cell of every output buffer whose enable it drives once the module has built the design. The pins are the
// I/O periphery's 3V I/O pins: their pads name the strip's first tile block ("hssi_0_0") as their transceiver
// location (pad string 26), their I/O clusters' locations offer "MYKON_3VIO", and an I/O cluster whose output
// buffer's enable the block drives asks for it, as the I/O module asks for a 3V I/O pin.
#pragma once

#include "platform/hinf/hinf_device_data.h"

class CDB_ATOM_NETLIST;
class FPP_DESIGN;
class FPP_DEVICE;
class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the type, and the output buffers' enable input, on a ZC part; called with the other types, before any block
// is placed.
void synth_describe_zc_3vio_type(SYNTH_DEVICE& device);
// Lists the type in the device data's transceiver section.
void synth_add_zc_3vio_data(HINF_DEVICE_DATA_DESC& data);
// Places the block on a ZC part (nothing on other families); after every other block of the part, its pads too.
void synth_place_zc_3vio_block(SYNTH_XCVR_DEVICE& part);
// Places the 3V I/O pins' buffers and pads, with their pads' data, on a part that has the block; after every
// other block of the part, so that no block placed before changes its global id.
void synth_place_zc_3vio_pins(SYNTH_XCVR_DEVICE& part);
// The enable routing in the placer's device, whose I/O clusters synth_xcvr_io_locations.h laid out; the
// number of pins reached.
int synth_route_zc_3vio_enables(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device);
// The framework's links from the design's enable cells to the I/O clusters they enable; the number made.
int synth_link_zc_3vio_enables(const SYNTH_XCVR_DEVICE& part, FPP_DESIGN& design, const CDB_ATOM_NETLIST& netlist);
