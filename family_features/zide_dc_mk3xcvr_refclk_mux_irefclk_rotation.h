// The reference-clock multiplexer of MK3 tiles: eight inputs I_REFCLK1 to I_REFCLK8, fed by reference-clock
// dividers, driving the transceiver channels, which number their reference clocks by logical slot. The
// placer may move a divider to another input; after placement each channel learns, per slot, the input its
// divider ended on. Pins that ask for skew balancing keep to the balanced inputs.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <vector>

class FPP_CELL;

class ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION : public HSSI_FPP_FEATURE {
public:
    ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION();
    ~ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION() override;

    bool create_device() override;
    bool create_design() override;
    bool post_process_legal_placement() override;

    // Writes, for every multiplexer, the input number of each logical slot into its channels.
    bool set_channel_refclk_select();
    // Writes the input number `value` of logical slot `slot` (0 to 4) into the channels; another slot
    // writes nothing.
    bool set_refclk_slot(int slot, const std::vector<FPP_CELL*>& channels, int value);
    // The dividers' logical order: by the multiplexer input they feed in the netlist.
    static bool refclk_divider_less(const FPP_CELL* a, const FPP_CELL* b);
};
