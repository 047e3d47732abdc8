// Device pads of pin atoms and their data, read the same way by every transceiver operation.
#pragma once

#include "platform/dev/dev_pad.h"

class CDB_ATOM_NODE;

// The pad's boolean datum when the pad exists and the datum is valid for it; else the default.
bool hssi_pad_bool_data_or_default(const DEV_PAD* pad, DEV_PAD_BOOL_DATA_ENUM datum, bool default_value);
// The device pad that the atom's location assignment names ("PIN_<pad name>", or the bare pad name)
// among the current device's pads; null when the atom, its assignment, the pad information or such a
// pad is missing.
DEV_PAD* hssi_pad_of_location_assignment(const CDB_ATOM_NODE* atom);
