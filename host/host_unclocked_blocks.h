// The transceiver blocks of a design that nothing clocks. The plug-in has a rule for a transmitter's
// PLL without a reference clock on the parts whose module builds the checker model (ZB and ZC: Warning
// (17838)); for the other blocks, and for a ZE PLL, it has none, and such a block is placed and
// passes without a word. The host says so before the module runs.
#pragma once

struct HOST_DESIGN;

namespace synth_xcvr {
struct FAMILY_TABLE;
}

// One warning per atom of a role whose clock inputs nothing drives, by atom name, naming those inputs.
void host_warn_unclocked_blocks(const HOST_DESIGN& design, const synth_xcvr::FAMILY_TABLE& table);
