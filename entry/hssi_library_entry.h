// The library entry's own load-time steps: the message identifiers (step 7) and the static
// scripting package (step 8), which need the layers above the foundation.
#pragma once

// True when the load registered the static package "Hssi" with Tcl.
bool hssi_static_tcl_package_registered();
