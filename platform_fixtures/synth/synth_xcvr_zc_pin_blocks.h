// The blocks of a ZC part's other tiles that take a pin's input buffer directly, by the names the
// checker's pin rules read: a Y4410C tile ("HSSI_Y4410C"), whose reset input ("PIN_PERST_N") and
// reference-clock input ("I_REFCLK_INP") each take a pin; the hard IP of an NHIP tile ("HSSI_NHIP2_CORE")
// and that of a Y4420C tile ("HSSI_Y4420C"), each with its reset input ("PIN_PERST_N"); the Y4420C tile
// also has the inputs of its fourth reference clock ("I_REFCLK_INP_4_X0Y0", "I_REFCLK_INN_4_X0Y0"), whose
// REs synth_place_pkg_short_tiles makes (synth_xcvr_pkg_short.h). Their atoms are
// the plug-in's cells (the types stand in the device data's transceiver section), and the framework links
// the I/O cluster of the pin that feeds such an input to the cell (synth_xcvr_hip_links.h). A ZC part has
// one block of each, beside its first strip's crypto core, placed after every other block (no block of the
// part changes its global id); each reset input takes the first strip's PCI Express reset pin, the Y4410C
// tile's reference-clock input the strip's reference-clock pin.
#pragma once

#include "platform/hinf/hinf_device_data.h"

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the types on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_pin_block_types(SYNTH_DEVICE& device);
// Lists the types in the device data's transceiver section.
void synth_add_zc_pin_block_data(HINF_DEVICE_DATA_DESC& data);
// Places one block of each type on a ZC part (nothing on other families); after every other block of the
// part.
void synth_place_zc_pin_blocks(SYNTH_XCVR_DEVICE& part);
