// Filling a device timing model (dtm_timing_info.h) for tests and synthetic parts.
#pragma once

#include "platform/dtm/dtm_timing_info.h"

// The node's delay from now on (a negative delay removes the node).
void dtm_timing_info_set_integer_node_delay(DTM_TIMING_INFO& info, const DTM_TIMING_INFO::NODE_KEY& key,
                                            long long delay);
