// The framework's record of fixed routing between the core fabric and the periphery: paths of two
// routing elements (the periphery port's and the core's, or the other way round) that the placer
// does not route because the device allows no choice. The framework keeps them for timing and the
// bitstream of the chip-database entry's compilation; the stand-in records every hand-over
// (pcc_simple_re_paths_testing.h).
#pragma once

#include "platform/dev/dev_enums.h"

#include <utility>
#include <vector>

class CDB_CHIP_DB_ENTRY;

using PCC_SIMPLE_RE_PATH = std::pair<DEV_GLOBAL_ID, DEV_GLOBAL_ID>;

namespace PCC {
void extract_simple_re_paths(const std::vector<PCC_SIMPLE_RE_PATH>& paths, CDB_CHIP_DB_ENTRY* chip_db_entry);
}  // namespace PCC
