// What a ZB or ZC channel and PLL hold beyond their buffers and PLLs, as a real part's do: per channel
// the serializer (HSSI_PMA_TX_SER, in the TX channel cluster, clocked by the TX CGB), the deserializer
// (HSSI_PMA_RX_DESER, in the RX channel cluster, clocked by the CDR PLL) and the CDR PLL's
// reference-clock select multiplexer (HSSI_PMA_CDR_REFCLK_SELECT_MUX, in the RX channel cluster); per
// PLL group the LC PLL's multiplexer (HSSI_LC_REFCLK_SELECT_MUX) and the fPLL's select
// (HSSI_CMU_FPLL_REFCLK_SELECT). Each multiplexer takes the reference-clock dividers that reach its PLL
// and drives the PLL's reference-clock input; the KSMM interface reconfigures it with its PLL. They
// are generated after every other block and route, so that those keep their ids.
//
//   synth_add_xcvr_channel_muxes(part);  // by the generator, once its own blocks and data are made
#pragma once

#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <cstdint>

class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

// Element types of the blocks (the device database names them; the numbers of those it does not
// number are chosen among the generated parts' own).
inline constexpr DEV_ELEMENT_ENUM RX_DESER = element(3375);
inline constexpr DEV_ELEMENT_ENUM FPLL_REFCLK_SELECT = element(3425);
inline constexpr DEV_ELEMENT_ENUM TX_SER = element(3821);
inline constexpr DEV_ELEMENT_ENUM CDR_REFCLK_SELECT_MUX = element(3822);
inline constexpr DEV_ELEMENT_ENUM LC_REFCLK_SELECT_MUX = element(3823);
// A multiplexer's reference-clock input and its output into its PLL (the device database's).
inline constexpr uint32_t IPORT_SELECT_MUX_CLOCK = 14261;
inline constexpr uint32_t OPORT_REFCLK_SELECT_MUX_OUT = 16765;
// The serializer's and deserializer's clock inputs (chosen for generated parts).
inline constexpr uint32_t IPORT_DESER_CLOCK = 31206;
inline constexpr uint32_t IPORT_SER_CLOCK = 31207;

}  // namespace synth_xcvr

// Defines the blocks' types, places and routes them, and adds them to the part's device data (channel
// clusters, the KSMM interface's multiplexer-and-PLL pairs). ZB and ZC parts only.
void synth_add_xcvr_channel_muxes(SYNTH_XCVR_DEVICE& part);
