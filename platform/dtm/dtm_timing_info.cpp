/*
 * Answers a node's delay by an exact match on all twelve integers of the key; a lookup never
 * inserts, so asking for an unknown node leaves the table unchanged.
 */
#include "platform/dtm/dtm_timing_info.h"

DTM_TIMING_INFO::DTM_TIMING_INFO() = default;
DTM_TIMING_INFO::~DTM_TIMING_INFO() = default;

long long DTM_TIMING_INFO::get_integer_node_delay(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                                  int a8, int a9, int a10, int a11) const {
    const auto it = m_node_delays.find({a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11});
    return it != m_node_delays.end() ? it->second : -1;
}
