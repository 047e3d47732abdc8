// The blocks a ZC channel's transmit data passes between its PLD adapter and its PMA, as the ZC 20-bit
// double-rate rule reads them in the TX channel cluster: the TX HSSI adapter ("HSSI_ADAPT_TX", element
// 3433), which takes the PLD adapter's multiplexer output (`PLD_ADAPT_MUX`) on `TX_ADAPT_DATA_IN`, and
// the TX PLD PCS interface ("HSSI_TX_PLD_PCS_IF", element 3383), which takes the HSSI adapter's
// `TX_ADAPT_DATA_OUT` on `TX_PCS_IF_DATA_IN` (the two data ports chosen for generated parts). Their atoms
// are the plug-in's cells and join their channel's TX cluster. One pair a channel, placed after every other
// block of the part (no block changes its global id), and a design file wires them. The HSSI adapter's
// input is routed from its channel's PLD adapter, and the two form the adapter's cluster
// ("HSSI_PLDADAPT_TX_CLUSTER"), which the TX channel cluster holds whole: the cumulative data-rate report
// counts a channel as connected to the core by that cluster. The rest is described without routing
// elements, as the other ZC adapters (synth_xcvr_zc_adapters.h).
#pragma once

#include "platform/hinf/hinf_device_data.h"

#include <cstdint>

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr uint32_t IPORT_TX_ADAPT_DATA_IN = 31601;
inline constexpr uint32_t OPORT_TX_ADAPT_DATA_OUT = 31601;
inline constexpr uint32_t IPORT_TX_PCS_IF_DATA_IN = 31602;

}  // namespace synth_xcvr

// Describes the two types on a ZC part; called with the other types, before any block is placed.
void synth_describe_zc_tx_datapath_types(SYNTH_DEVICE& device);
// Lists the two types in the device data's transceiver section.
void synth_add_zc_tx_datapath_data(HINF_DEVICE_DATA_DESC& data);
// Places the pair of every channel of a ZC part (nothing on other families), after every other block, and
// joins them to the TX channel cluster behind the family's TX PLD adapter, the HSSI adapter in the PLD
// adapter's cluster.
void synth_place_zc_tx_datapath_blocks(SYNTH_XCVR_DEVICE& part);
// Routes each channel's PLD adapter output into its HSSI adapter, on the REs of the adapter's late input:
// called after every block of the part is placed, so that no block moves.
void synth_route_zc_tx_adapters(SYNTH_XCVR_DEVICE& part);
