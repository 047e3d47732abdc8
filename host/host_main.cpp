// gxlink-host: the stand-in fitter (host_command.h).
#include "host/host_command.h"

#include <tcl.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Tcl must learn the executable's path before the rest of its API is used.
    Tcl_FindExecutable(argv[0]);
    return host_run_command(std::vector<std::string>(argv + 1, argv + argc), HOST_PLUGIN_SOURCE::LIBRARY);
}
