// The fitter's scripting shell: a Tcl script run with the plug-in's scripting package at hand, as a user
// runs one in the fitter's shell instead of a compilation.
#pragma once

#include <string>

class HOST_PLUGIN;

// Sources the script `path` in a new interpreter in which the plug-in's package ("Hssi", the one the
// library's pkgIndex.tcl loads) is loaded the way a shell's `load` does. What the script prints goes to
// standard output; its error, with the Tcl trace, to standard error. Returns the exit code: 0 when the
// script ran to its end, 1 when it raised an error.
int host_run_script(const HOST_PLUGIN& plugin, const std::string& path);
