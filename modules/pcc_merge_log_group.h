// A merge log that hands every entry to each of its child logs in turn, so one merge pass can feed
// several logs. The children are borrowed.
#pragma once

#include "platform/fpp/pcc_merge_log.h"

#include <list>

class PCC_MERGE_LOG_GROUP : public PCC_MERGE_LOG {
public:
    PCC_MERGE_LOG_GROUP() = default;
    ~PCC_MERGE_LOG_GROUP() override;

    void add(PCC_MERGE_LOG* child) { m_children.push_back(child); }

    void log_merge(const void* first, const void* second) override;
    void log_reject(const void* first, const void* second) override;

private:
    std::list<PCC_MERGE_LOG*> m_children;
};
