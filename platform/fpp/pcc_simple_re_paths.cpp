/*
 * Logs each hand-over of fixed routing paths in a process-wide list, which the read-back function
 * exposes and the clear function empties.
 */
#include "platform/fpp/pcc_simple_re_paths.h"

#include "platform/fpp/pcc_simple_re_paths_testing.h"

namespace {

std::vector<PCC_SIMPLE_RE_PATH_HANDOVER>& handovers() {
    static std::vector<PCC_SIMPLE_RE_PATH_HANDOVER> list;
    return list;
}

}  // namespace

void PCC::extract_simple_re_paths(const std::vector<PCC_SIMPLE_RE_PATH>& paths, CDB_CHIP_DB_ENTRY* chip_db_entry) {
    // The paths are copied but the database entry is kept as a bare pointer; an empty path list
    // still counts as a hand-over.
    handovers().push_back(PCC_SIMPLE_RE_PATH_HANDOVER{paths, chip_db_entry});
}

// Process-wide state: its read-backs live beside it (pcc_simple_re_paths_testing.h).
const std::vector<PCC_SIMPLE_RE_PATH_HANDOVER>& pcc_simple_re_path_handovers() { return handovers(); }
void pcc_clear_simple_re_path_handovers() { handovers().clear(); }
