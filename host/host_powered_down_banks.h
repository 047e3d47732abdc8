// The transceiver banks (ZE quads) the settings file powers down or keeps on with the
// PRESERVE_UNUSED_XCVR_CHANNEL assignments of pads on their pins, as the fitter utility library
// hands them to the plug-in.
#pragma once

// Logs one line per bank with such assignments, in ascending bank order; nothing when there are none.
void host_report_powered_down_banks();
