/*
 * Reads a collector's private messages through the struct that CUT_MSGR befriends; the list is
 * returned by reference, not copied.
 */
#include "platform/cut/cut_msgr_testing.h"

struct CUT_MSGR_TESTING {
    static const auto& msgs(const CUT_MSGR& collector) { return collector.m_msgs; }
};

size_t cut_msgr_size(const CUT_MSGR& collector) { return CUT_MSGR_TESTING::msgs(collector).size(); }

const std::vector<std::unique_ptr<MSG_BASE>>& cut_msgr_msgs(const CUT_MSGR& collector) {
    return CUT_MSGR_TESTING::msgs(collector);
}
