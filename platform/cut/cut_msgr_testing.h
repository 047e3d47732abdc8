// What the message collectors (cut_msgr.h) hold and have posted, read back by the tests.
#pragma once

#include "platform/cut/cut_msgr.h"

#include <cstddef>

// The messages a collector holds unposted.
size_t cut_msgr_size(const CUT_MSGR& collector);
// How many collectors the process has posted; process-wide, so defined beside the count in the suite.
long cut_msgr_posted_count();
