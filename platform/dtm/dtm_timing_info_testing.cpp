/*
 * Edits a timing model's private delay table through an accessor struct that the model befriends.
 */
#include "platform/dtm/dtm_timing_info_testing.h"

struct DTM_TIMING_INFO_TESTING {
    static std::map<DTM_TIMING_INFO::NODE_KEY, long long>& node_delays(DTM_TIMING_INFO& info) {
        return info.m_node_delays;
    }
};

void dtm_timing_info_set_integer_node_delay(DTM_TIMING_INFO& info, const DTM_TIMING_INFO::NODE_KEY& key,
                                            long long delay) {
    // Zero is stored as a real delay; only negatives erase, which keeps the lookup's -1
    // unambiguous.
    if (delay < 0) {
        DTM_TIMING_INFO_TESTING::node_delays(info).erase(key);
    } else {
        DTM_TIMING_INFO_TESTING::node_delays(info)[key] = delay;
    }
}
