// How many post-processing passes of the ZB and ZC modules of the process reached the post-placement
// step; features that act only before the first pass read it.
#pragma once

#include <cstdint>

extern int32_t hssi_post_placement_pass_count;
