// Whether the current device uses first-generation mykon transceiver tiles
// (CUT_ATOM_UTIL::is_device_using_mykon1, cut_atom_util.h). The suite reads it from the device's tile
// records; the stand-in keeps it process-wide, set by the host or a test.
#pragma once

void cut_set_device_using_mykon1(bool mykon1);
