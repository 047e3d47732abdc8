// What the message collectors (cut_msgr.h) hold and have posted, read back by the tests.
#pragma once

#include "platform/cut/cut_msgr.h"

#include <cstddef>
#include <memory>
#include <vector>

// The messages a collector holds unposted, in the order added.
size_t cut_msgr_size(const CUT_MSGR& collector);
const std::vector<std::unique_ptr<MSG_BASE>>& cut_msgr_msgs(const CUT_MSGR& collector);
// How many collectors the process has posted; process-wide, so defined beside the count in the suite.
long cut_msgr_posted_count();
