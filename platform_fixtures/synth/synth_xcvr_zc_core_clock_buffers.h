// The core's clock buffers beside a ZC part's strips, and what the device data says of the transceiver clocks
// that reach them. Each strip gets one clock buffer (element 559), whose clock input (71, "the core clock
// input") takes the second DCM clock output of every RX adapter of the strip ("O_PLD_PCS_RX_CLK_OUT2_DCM",
// 30127) over the strip's clock line: a clock the adapter gives the core's clock network only, never its
// routing, which the core-clock preparation therefore offers the clock network as a source of its own. The
// buffer stands in the core-clock section (0), its ports on routing elements of its own.
//
// The device data's core-clock records: the RX adapter's second DCM clock as an output promoted automatically
// (with its priority and preferred clock types, and by element and port type too), the TX
// adapter's clock input from the core (26939) as the input that may take its clock over local routing, and
// the RX and TX adapters' DCM clock outputs as the two lists of transceiver clock outputs.
//
// The blocks come after every other block of the part, so that no block made before them changes its global
// id; the RX adapter's second DCM clock is a late port, made with the adapters' other late ports. Beside them
// the part describes the core's logic cell ("LCELL_COMB", 557) with its combinational output, which a design
// may tie to ground: a transceiver clock input driven by that ground needs no clock network.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class SYNTH_DEVICE;
class SYNTH_XCVR_DEVICE;

namespace synth_xcvr {

inline constexpr DEV_ELEMENT_ENUM LCELL_COMB = static_cast<DEV_ELEMENT_ENUM>(557);
inline constexpr DEV_ELEMENT_ENUM CORE_CLOCK_BUFFER = static_cast<DEV_ELEMENT_ENUM>(559);
// The routing elements of the clock buffer's ports (chosen for generated parts).
inline constexpr DEV_ELEMENT_ENUM CORE_CLOCK_BUFFER_PORT_RE = static_cast<DEV_ELEMENT_ENUM>(3725);
inline constexpr uint32_t OPORT_PLD_ADAPT_RX_DCM_2 = 30127;

}  // namespace synth_xcvr

// Describes the clock buffer's and the logic cell's types and gives the RX adapter type its second DCM clock output;
// called with the other types of a ZC part, before any block is placed.
void synth_describe_zc_core_clock_buffer_types(SYNTH_DEVICE& device, DEV_ELEMENT_ENUM rx_adapter);
// Places and routes the buffers of a ZC part and adds what the device data says of them (nothing on other
// families); after every other block, before make_current.
void synth_place_zc_core_clock_buffers(SYNTH_XCVR_DEVICE& part);
