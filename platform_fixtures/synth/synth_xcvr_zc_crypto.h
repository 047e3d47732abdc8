// The inline cryptographic accelerator of a ZC part ("ZDICA_CORE"), which the ZC module's cipher rule
// reads: its atoms are the plug-in's cells (the type stands in the device data's transceiver section),
// and the part's device record counts the core as device resource 41 (a part whose variant counts none of it
// has no core, as the parts built without one). One block a part, beside the first
// strip's adapters, placed after every other block (no block of the part changes its global id); the
// design file sets its "SM4_DISABLE" parameter by name.
#pragma once

#include "platform/hinf/hinf_device_data.h"

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the type on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_crypto_type(SYNTH_DEVICE& device);
// Lists the type in the device data's transceiver section.
void synth_add_zc_crypto_data(HINF_DEVICE_DATA_DESC& data);
// Places the core's block on a ZC part (nothing on other families, nor on a part whose variant counts no
// core) and counts it among the part's resources; after every other block of the part.
void synth_place_zc_crypto_block(SYNTH_XCVR_DEVICE& part);
