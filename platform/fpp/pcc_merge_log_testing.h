// What a report-database merge log (pcc_merge_log.h) was told, in order: read back by the tests.
#pragma once

#include "platform/fpp/pcc_merge_log.h"

#include <utility>
#include <vector>

const std::vector<std::pair<const void*, const void*>>& pcc_logdb_merge_log_merges(const PCC_LOGDB_MERGE_LOG& log);
const std::vector<std::pair<const void*, const void*>>& pcc_logdb_merge_log_rejects(const PCC_LOGDB_MERGE_LOG& log);
