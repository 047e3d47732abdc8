// What the ZE reset-sequencer, analog-parameter and inserted-atom rules read of a generated ZE part's netlist side: the
// ports of the paths they follow, described without routing elements (a design file wires them, the
// placer's model has no node for them, and no block of the part changes its global id), and the device
// data's table of analog parameters.
//
// Ports (synth_xcvr_table.h has the numbers, synth_xcvr_port_names.cpp the names):
// - the quad (`ZE_KORA_S`) drives its KORA ingresses' `SCLK_IN` from `DB_OPORT_KORA_SCLK_MUX`;
// - a KORA ingress (`ZE_KORA_INGRESS`, a type without blocks: its atoms stand outside the module's cells)
//   drives its serdes from `DB_OPORT_VORLANE_CONNECTION_TO_SERDES`;
// - the serdes (`IPKORATOP_YXTOP_WRAP`, beside its reference-clock input) takes that link on
//   `DB_IPORT_VORLANE_CONNECTION_TO_SERDES`, its receive pins on `DB_IPORT_IKORA_XIA_RX_N_L0_YX` and
//   `DB_IPORT_IKORA_XIA_RX_P_L0_YX`, its reference clocks on `DB_IPORT_IOACK_REF_LEFT_P_YX_BIDIR_IN` and
//   `DB_IPORT_IOACK_HSREF_LEFT_P_YX_BIDIR_IN`, and drives its transmit pins from
//   `DB_OPORT_OKORA_XOA_TX_N_L0_YX` and `DB_OPORT_OKORA_XOA_TX_P_L0_YX`;
// - the analog-parameter rule's path from an input pin: a pad's `PIN_TO_BUFFER` (3) into its input buffer,
//   the buffer's `BUFFER_TO_CHANNEL` (116) into the RX channel's FEC block (its `RX_BUFFER_IN`, beside the
//   data input the buffer's routed output takes), the FEC block's `CHANNEL_TO_SERDES` (114) into the serdes;
// - a PLD channel datapath (`ZE_HSSI_PLD_CHNL_DP`) takes the core's reset clock on
//   `DB_IPORT_HIO_PLD_RESET_CLK_ROW`, which the ZE inserted-atom rule gives the datapaths it adds beside a
//   quad's FEC channels.
//
// The connections along these paths have no modelled route: the device data exempts their inputs from the
// route check (as it exempts the output buffer's data input, which also takes a TX buffer's reconfiguration
// route). The RX channel's routed data input keeps its check: a powered-down bank's channel has no route.
//
// Analog parameters: of the serdes, "TX_OUTPUT_SWING" (UINT) and
// "RX_EQUALIZATION" (ENUM: LOW, MEDIUM, HIGH); of the KORA ingress, "RX_ADAPTATION_MODE" (ENUM: MANUAL,
// ADAPTIVE).
#pragma once

#include "platform/hinf/hinf_device_data.h"

class SYNTH_DEVICE;

// Describes the ports on the part's block types; called with the other types, before any block is placed.
void synth_describe_ze_serdes_ports(SYNTH_DEVICE& device);
// The device data's table of analog parameters and the inputs exempt from the route check.
void synth_add_ze_serdes_data(HINF_DEVICE_DATA_DESC& data);
