// The simple routing-element paths handed to the framework (pcc_simple_re_paths.h), for the tests.
#pragma once

#include "platform/fpp/pcc_simple_re_paths.h"

struct PCC_SIMPLE_RE_PATH_HANDOVER {
    std::vector<PCC_SIMPLE_RE_PATH> m_paths;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry;
};

// Every hand-over of the process, in call order; and forgetting them.
const std::vector<PCC_SIMPLE_RE_PATH_HANDOVER>& pcc_simple_re_path_handovers();
void pcc_clear_simple_re_path_handovers();
