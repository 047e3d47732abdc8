// The silicon revisions a generated part's transceiver atoms may carry (enum parameter 628, a design
// file's `silicon_rev`), named as the device library names them to the plug-in's rules: the data-rate
// check counts a reconfigurable GT channel of an "mk2eb" revision at the higher rate, and the core-clock
// operation takes an atom of an "mk" revision for one whose core clock it promotes itself. Revision 0,
// which the fitter writes on the atoms it inserts on a ZB part, stays unnamed.
#pragma once

#include "platform/cdb/cdb_silicon_rev.h"

namespace synth_xcvr {

inline constexpr auto SILICON_REV_MK2 = static_cast<CDB_SILICON_REV_ENUM>(3);
inline constexpr auto SILICON_REV_MK2EB = static_cast<CDB_SILICON_REV_ENUM>(4);

}  // namespace synth_xcvr

void synth_name_xcvr_silicon_revisions();
