/*
 * Returns the log's own vectors by const reference through the struct that the log class names as
 * friend, so entries logged later show up in a reference taken earlier.
 */
#include "platform/fpp/pcc_merge_log_testing.h"

struct PCC_LOGDB_MERGE_LOG_TESTING {
    static auto& merges(const PCC_LOGDB_MERGE_LOG& log) { return log.m_merges; }
    static auto& rejects(const PCC_LOGDB_MERGE_LOG& log) { return log.m_rejects; }
};

const std::vector<std::pair<const void*, const void*>>& pcc_logdb_merge_log_merges(const PCC_LOGDB_MERGE_LOG& log) {
    return PCC_LOGDB_MERGE_LOG_TESTING::merges(log);
}

const std::vector<std::pair<const void*, const void*>>& pcc_logdb_merge_log_rejects(const PCC_LOGDB_MERGE_LOG& log) {
    return PCC_LOGDB_MERGE_LOG_TESTING::rejects(log);
}
