/*
 * The base log ignores what it is told; the derived log appends each pair in call order, repeats
 * included, keeping only the pointers.
 */
#include "platform/fpp/pcc_merge_log.h"

PCC_MERGE_LOG::~PCC_MERGE_LOG() = default;
void PCC_MERGE_LOG::log_merge(const void*, const void*) {}
void PCC_MERGE_LOG::log_reject(const void*, const void*) {}

void PCC_LOGDB_MERGE_LOG::log_merge(const void* first, const void* second) { m_merges.emplace_back(first, second); }
void PCC_LOGDB_MERGE_LOG::log_reject(const void* first, const void* second) { m_rejects.emplace_back(first, second); }
