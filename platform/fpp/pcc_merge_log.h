// The framework's merge log: told of every pair of atoms the merge pass joins and of every pair it
// refuses. PCC_LOGDB_MERGE_LOG keeps the entries for the framework's report database (read back
// through pcc_merge_log_testing.h).
#pragma once

#include <utility>
#include <vector>

class PCC_MERGE_LOG {
public:
    PCC_MERGE_LOG() = default;
    virtual ~PCC_MERGE_LOG();
    PCC_MERGE_LOG(const PCC_MERGE_LOG&) = delete;
    PCC_MERGE_LOG& operator=(const PCC_MERGE_LOG&) = delete;

    // The two merged (or refused) objects, as the merge pass passes them.
    virtual void log_merge(const void* first, const void* second);
    virtual void log_reject(const void* first, const void* second);
};

class PCC_LOGDB_MERGE_LOG : public PCC_MERGE_LOG {
public:
    void log_merge(const void* first, const void* second) override;
    void log_reject(const void* first, const void* second) override;

private:
    friend struct PCC_LOGDB_MERGE_LOG_TESTING;  // its read-backs (pcc_merge_log_testing.h)
    std::vector<std::pair<const void*, const void*>> m_merges;
    std::vector<std::pair<const void*, const void*>> m_rejects;
};
