/*
 * Adds up path delays slot by slot, with an empty path giving zeros.
 */
#include "platform/tdb/tdb_utility.h"

TDB_DELAYS TDB_UTILITY::sum_delays_on_path(const std::vector<const TDB_EDGE*>& edges, TDB_CORNER corner,
                                           const void*) const {
    TDB_DELAYS sum{};
    if (static_cast<long long>(edges.size()) > m_max_path_length) {
        sum.fill(TDB_NO_DELAY);
        return sum;
    }
    for (const TDB_EDGE* edge : edges) {
        // A null edge adds zero but still counts towards the path length.
        const TDB_DELAYS delays = edge != nullptr ? edge->get_delays(corner) : TDB_DELAYS{};
        for (size_t i = 0; i < sum.size(); ++i) {
            // An unknown value sticks to its slot: 1, unknown, 2 gives unknown, not 3.
            if (sum[i] == TDB_NO_DELAY || delays[i] == TDB_NO_DELAY) {
                sum[i] = TDB_NO_DELAY;
            } else {
                sum[i] += delays[i];
            }
        }
    }
    return sum;
}
