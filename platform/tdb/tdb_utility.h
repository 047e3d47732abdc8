// The timing database's path helpers.
#pragma once

#include "platform/tdb/tdb_netlist.h"

#include <vector>

class TDB_UTILITY {
public:
    // `max_path_length`: the longest path (in edges) the utility sums; longer paths have no value.
    explicit TDB_UTILITY(int max_path_length) : m_max_path_length(max_path_length) {}

    // The delays of a path at a corner, value by value: the sum of its edges' values, TDB_NO_DELAY
    // where an edge has no value. `reserved` is accepted as the suite has it (null).
    TDB_DELAYS sum_delays_on_path(const std::vector<const TDB_EDGE*>& edges, TDB_CORNER corner,
                                  const void* reserved) const;

private:
    int m_max_path_length;
};
