/*
 * Forwards merge and reject entries to the child logs in the order they were added; an empty group
 * does nothing.
 */
#include "modules/pcc_merge_log_group.h"

PCC_MERGE_LOG_GROUP::~PCC_MERGE_LOG_GROUP() = default;

void PCC_MERGE_LOG_GROUP::log_merge(const void* first, const void* second) {
    for (PCC_MERGE_LOG* child : m_children) child->log_merge(first, second);
}

void PCC_MERGE_LOG_GROUP::log_reject(const void* first, const void* second) {
    for (PCC_MERGE_LOG* child : m_children) child->log_reject(first, second);
}
