// The package short of a generated ZC part: the package pins "U22_VQT_REFCLK_4_P" and "U22_VQT_REFCLK_4_N"
// each bonded to two pads of tile "y4470c" (function names "refclk_inp_4" and "refclk_inn_4"), one pad of
// each pin standing in the U20 tile and one in the U22 tile at the (x, y) given (pad integers 26 and 27).
// The part becomes one that has the short: part trait 49 on SiP tile 7.
#pragma once

#include "platform/dev/dev_enums.h"

#include <utility>
#include <vector>

class SYNTH_XCVR_DEVICE;

struct SYNTH_PKG_SHORT {
    int pin_p = -1;  // package pin ids
    int pin_n = -1;
    // Pad ids: the P and N pads of the U20 tile, then those of the U22 tile.
    int u20_p = -1;
    int u20_n = -1;
    int u22_p = -1;
    int u22_n = -1;
};

// `pad_blocks`: the pads' blocks, in the order of SYNTH_PKG_SHORT's pad ids (none: pads without blocks).
SYNTH_PKG_SHORT synth_add_pkg_short(SYNTH_XCVR_DEVICE& part, std::pair<int, int> u20_xy, std::pair<int, int> u22_xy,
                                    const std::vector<DEV_GLOBAL_ID>& pad_blocks = {});

// The Y4420C tiles of a ZC part (after every other block): the late reference-clock input REs of the U20 tile
// (synth_xcvr_zc_pin_blocks.h) and, when the part has part trait 49, the U22 tile one row from it and the
// package short between their reference-clock pads (synth_add_pkg_short with the tiles' (x, y)).
void synth_place_pkg_short_tiles(SYNTH_XCVR_DEVICE& part);
