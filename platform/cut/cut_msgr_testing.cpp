#include "platform/cut/cut_msgr_testing.h"

struct CUT_MSGR_TESTING {
    static size_t size(const CUT_MSGR& collector) { return collector.m_msgs.size(); }
};

size_t cut_msgr_size(const CUT_MSGR& collector) { return CUT_MSGR_TESTING::size(collector); }
