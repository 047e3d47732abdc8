// Reads the user's settings file: assignments in the assignment-command syntax,
//
//   set_location_assignment PIN_AB12 -to rx_pad0
//   set_instance_assignment -name IO_STANDARD "HIGH SPEED DIFFERENTIAL I/O" -to refclk_pad
//   set_global_assignment -name OSC_OPTION INTERNAL
//
// evaluated by a Tcl interpreter made safe and then emptied: only these three commands exist in it,
// so a settings file can run nothing else (no files, processes, loops or procedures). Each command
// checks its arguments (variable known, value of the variable's form, target an instance of the
// design, a pin location one of the device's pins) and fills the assignment database. Needs the
// design read first.
#pragma once

#include <string>

class DEV_PAD_INFO;

// The number of assignments read; HOST_INPUT_ERROR naming the file, the line and the problem. A
// location "PIN_..." must be the pin name of one of the device's pads (`pads`, may be null: no pins).
int host_read_settings(const std::string& path, const DEV_PAD_INFO* pads);
