// The PCS-PMA interface of each channel of a ZB part ("HSSI_COMMON_PCS_PMA_INTERFACE"), as a real part's:
// it stands in the RX channel cluster, the cluster a TX channel's paired cell is, taking the CDR PLL's
// recovered clock on PCS_PMA_RX_CLOCK, and takes its HCLK on PCS_PMA_HCLK from the PLL clock output
// (PLL_CLOCK, the port the plug-in names HSSI_OPORT_PCS_PMA_PLL) of its triplet's LC PLL and fPLL. The
// HCLK sharing rule of the fixed placements and the master channel of a one-channel group read it. One a
// channel, placed after every other block of the part (no block changes its global id), the cluster link
// with them; a design file wires the atoms.
#pragma once

#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr DEV_ELEMENT_ENUM COMMON_PCS_PMA_INTERFACE = element(3824);
// The interface's HCLK and recovered-clock inputs (chosen for generated parts).
inline constexpr uint32_t IPORT_PCS_PMA_HCLK = 31521;
inline constexpr uint32_t IPORT_PCS_PMA_RX_CLOCK = 31522;

}  // namespace synth_xcvr

// Defines the type, places and routes the interfaces of a ZB part (nothing on other families) and joins
// them to the RX channel cluster; before make_current.
void synth_place_zb_pcs_pma_interfaces(SYNTH_XCVR_DEVICE& part);
