// Generator of a core-fabric routing grid, the bulk of a whole die's routing elements.
//
// Every tile of a columns x rows grid holds one logic block followed by `tracks` routing
// REs of RE type 4. Track t of a tile drives track t of the tile to the east and to the
// north and track t + 1 of its own tile; the eastward hop of track 0 goes through a
// single-input, single-output wire RE (element 2509). The block gid between tiles breaks
// the gid runs the way placement blocks do on a real die.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>
#include <vector>

class SYNTH_DEVICE;

// The shape of a fabric: its grid of tiles, the tracks per tile and where the grid begins.
struct SYNTH_FABRIC_SHAPE {
    int columns = 8;
    int rows = 8;
    int tracks = 4;
    int first_column = 0;
    int first_row = 0;
};

struct SYNTH_FABRIC {
    // Every RE of the fabric (routing REs and wires), ascending.
    std::vector<DEV_GLOBAL_ID> res;
    uint32_t wire_count = 0;
    uint64_t fanout_count = 0;
};

SYNTH_FABRIC synth_add_routing_fabric(SYNTH_DEVICE& device, const SYNTH_FABRIC_SHAPE& shape);
