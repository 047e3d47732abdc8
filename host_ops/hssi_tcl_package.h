// The scripting package "::vorlane::hssi" that the library offers to the suite's Tcl
// interpreter, and the entry points Tcl looks up when it loads the library as "Hssi".
#pragma once

#include "foundation/hssi_export.h"

#include <tcl.h>

inline constexpr const char* HSSI_TCL_PACKAGE_NAME = "::vorlane::hssi";
inline constexpr const char* HSSI_TCL_PACKAGE_VERSION = "1.0";

extern "C" {
// Package init: registers the package's commands and provides the package to `interp`.
GXLINK_EXPORT int Hssi_Init(Tcl_Interp* interp);
// Package unload: unregisters the package's commands.
GXLINK_EXPORT int Hssi_Unload(Tcl_Interp* interp, int flags);
}

// Registers the package's commands with the scripting layer's interpreter and provides the
// package there; a Tcl result code. Without an interpreter: an internal error.
GXLINK_EXPORT int hssi_hssi_register_tcl();
// Deletes the commands from the scripting layer's interpreter again.
GXLINK_EXPORT void hssi_hssi_unregister_tcl();
