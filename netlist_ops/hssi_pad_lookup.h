// Device pads of pin atoms and their data, read the same way by every transceiver operation.
#pragma once

#include "platform/dev/dev_pad.h"

#include <string>

class CDB_ATOM_NODE;

// The pad's boolean datum when the pad exists and the datum is valid for it; else the default.
bool hssi_pad_bool_data_or_default(const DEV_PAD* pad, DEV_PAD_BOOL_DATA_ENUM datum, bool default_value);
// The device pad that the atom's location assignment names ("PIN_<pad name>", or the bare pad name)
// among the current device's pads; null when the atom, its assignment, the pad information or such a
// pad is missing.
DEV_PAD* hssi_pad_of_location_assignment(const CDB_ATOM_NODE* atom);

// What a pin's located pad says about a reference clock: 0 when the pad atom has no located pad, 1 for
// a dedicated transceiver reference-clock pad (the input-side transceiver and the reference-clock
// booleans both valid and set), 2 for any other pad. For a located pad its tile name, which names the
// pad's reference-clock divider, is copied to `pad_name`.
int hssi_refclk_pad_kind(const CDB_ATOM_NODE* pad_atom, std::string* pad_name);
// A located pad that can clock the core: a reference-clock pad that is not an input-side transceiver pad.
bool hssi_is_core_clock_pin_pad(const CDB_ATOM_NODE* pad_atom);
