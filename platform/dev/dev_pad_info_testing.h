// Builder of a part's pads (dev_pad_info.h), for the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/dev/dev_pad_info.h"

// A new pad with the next pad id; a gid other than DEV_ILLEGAL_GLOBAL_ID makes it the pad of that
// gid (a later pad of the same gid takes the gid over).
DEV_PAD& dev_pad_info_add_pad(DEV_PAD_INFO& pads, DEV_GLOBAL_ID gid = DEV_ILLEGAL_GLOBAL_ID);
