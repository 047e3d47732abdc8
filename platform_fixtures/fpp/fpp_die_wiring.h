// The die's own wiring between the ports of placed blocks, for the stand-in placer (fpp_placer.h).
//
// The module's routing model leaves a wire without nodes where one port only ever reaches one other:
// a channel's buffer and its core-interface block are wired inside the channel, and the model's
// router has nothing to choose there. The fitter's router still routes the connection over the die,
// so a link over such a wire holds only where the die's routing elements lead from the source
// block's output port to the destination block's input port.
//
//   FPP_DIE_WIRING wiring(&part.device.device());
//   std::optional<bool> wired = wiring.wires(link, from, to);  // nullopt: the die cannot tell
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <optional>
#include <vector>

class DEV_DEVICE;
class DYGR_PLACE_INFO;
class DYGR_ROUTE_INFO;

class FPP_DIE_WIRING {
public:
    // A null device: no die to ask.
    explicit FPP_DIE_WIRING(const DEV_DEVICE* device);

    // Whether there is a die to ask.
    bool known() const { return m_place != nullptr && m_route != nullptr; }

    // Whether the die's routing elements lead from the link's source port, on the block at `from`, to its
    // destination port, on the block at `to` (where its ends stand, or where the placer weighs putting
    // them). Nullopt when the die cannot tell: no die, an end on no location or on a location that is no
    // block of the die, or a port that the block does not have.
    std::optional<bool> wires(const FPP_LINK* link, const FPP_LOCATION* from, const FPP_LOCATION* to) const;
    // The blocks whose routing elements the die reaches from the output port of the block at the
    // location, in the order the walk meets them; none when the die cannot tell.
    std::vector<DEV_GLOBAL_ID> driven_blocks(const FPP_LOCATION* location, FPP_SYMBOL output_port) const;

private:
    // The routing element of the block's port bit named by the placer's port symbol; DEV_ILLEGAL_GLOBAL_ID
    // when the location is no block of the die or the block has no such port.
    DEV_GLOBAL_ID port_re(const FPP_LOCATION* location, FPP_SYMBOL port, bool output) const;
    // The routing elements the die reaches from the element, breadth first (the element left out).
    std::vector<DEV_GLOBAL_ID> reached(DEV_GLOBAL_ID source) const;

    const DYGR_PLACE_INFO* m_place = nullptr;
    const DYGR_ROUTE_INFO* m_route = nullptr;
};
