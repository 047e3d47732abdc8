// gxlink-host's command: the stand-in fitter reads its inputs completely (options, ini switches, the
// generated device, the design, the settings) before it loads the plug-in and runs a placement module
// over them; it prints the fitter log and a summary.
#pragma once

#include <string>
#include <vector>

// Where the plug-in comes from: the library file, loaded as the fitter loads it, or the program itself,
// which links the plug-in whole and exports its symbols (the whole-flow fuzz target, which runs the
// command again in a fresh child process for every input).
enum class HOST_PLUGIN_SOURCE { LIBRARY, LINKED };

// Runs the command line `args` (without the program's name) and returns the exit code (host_error.h).
// An internal error of the plug-in ends the process with exit code 3 there and then.
int host_run_command(const std::vector<std::string>& args, HOST_PLUGIN_SOURCE source);
