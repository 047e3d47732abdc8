// Reads the user's settings file: assignments in the assignment-command syntax,
//
//   set_location_assignment PIN_rx_serial_ch0 -to rx_pad0   # comment
//   set_instance_assignment -name IO_STANDARD "HIGH SPEED DIFFERENTIAL I/O" -to refclk_pad
//   set_global_assignment -name OSC_OPTION INTERNAL
//
// evaluated by a Tcl interpreter made safe and then emptied: only these three commands exist in it,
// so a settings file can run nothing else (no files, processes, loops or procedures). Comments and
// nesting are settled before Tcl sees the file (host_settings_script.h). Each command checks its
// arguments (variable known, value of the variable's form, target an instance of the design, a pin
// location one of the device's pins that the placer can honour, a side EDGE_LEFT or EDGE_RIGHT for a pad,
// a block location a block of the atom's element) and fills the assignment database.
// Needs the design read and its instances registered first.
#pragma once

#include "host/host_block_assignments.h"
#include "host/host_edge_assignments.h"
#include "host/host_pin_assignments.h"

#include <string>

struct HOST_DESIGN;

struct HOST_SETTINGS {
    int count = 0;  // assignments read
    HOST_PIN_ASSIGNMENTS pins;
    HOST_BLOCK_ASSIGNMENTS blocks;  // atoms other than pads on blocks of the device
    HOST_EDGE_ASSIGNMENTS edges;    // pads on a side of the device
};

// HOST_INPUT_ERROR naming the file, the line and the problem.
HOST_SETTINGS host_read_settings(const std::string& path, const HOST_PINS& pins, const HOST_DESIGN& design);
// The same from the file's text; `origin` starts every error ("settings file 'x.vsf'"). A relative file a
// RECONFIG_SETTINGS_FILE assignment names is taken from `project_folder` (the settings file's folder; empty:
// the working folder), as the fitter takes it from the project's folder.
HOST_SETTINGS host_parse_settings(const std::string& text, const std::string& origin, const HOST_PINS& pins,
                                  const HOST_DESIGN& design, const std::string& project_folder = "");
