// What the ZC device-creation rules read of a ZC part beyond its channel adapters: the fPLL's
// reference-clock select adapter ("HSSI_CMU_FPLL_REFCLK_SELECT_PLD_ADAPT", element 3426), which takes a
// core clock on `PLD_ADAPT_CORE` and drives the fPLL's reference clock from its PLD-adapter multiplexer
// output (`DB_OPORT_PLD_ADAPT_MUX`, 25362), and the second-generation memory-mapped interface
// ("HSSI_KSMM2_IF", element 3442) beside the first one, with the same `KSMM` output and control inputs.
// Their blocks come after every other block, the pads' too (no block of the part changes its global id): one
// select adapter a strip, described without routing elements, and one interface a PLL group, whose output
// reaches its group's LC PLL and master CGB (synth_xcvr_zc_ksmm2_routes.h).
#pragma once

#include "platform/hinf/hinf_device_data.h"

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

// Describes the two types on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_adapter_types(SYNTH_DEVICE& device);
// Lists the two types in the device data's transceiver section, so that their atoms are the plug-in's cells.
void synth_add_zc_adapter_data(HINF_DEVICE_DATA_DESC& data);
// Places the blocks of the two types on a ZC part (nothing on other families), after every other block of
// the part, its pads too.
void synth_place_zc_adapter_blocks(SYNTH_XCVR_DEVICE& part);
