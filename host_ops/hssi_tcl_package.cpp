#include "host_ops/hssi_tcl_package.h"

// The package has no commands yet: registering and unregistering them does nothing, and
// the package itself is announced to the interpreter that initialises it.
int hssi_hssi_register_tcl() { return TCL_OK; }

void hssi_hssi_unregister_tcl() {}

extern "C" int Hssi_Init(Tcl_Interp* interp) {
    if (interp == nullptr) return TCL_ERROR;
    hssi_hssi_register_tcl();
    // A failure (another version of the package already provided) leaves its message in
    // the interpreter and must not be reported as success.
    return Tcl_PkgProvideEx(interp, HSSI_TCL_PACKAGE_NAME, HSSI_TCL_PACKAGE_VERSION, nullptr);
}

extern "C" int Hssi_Unload(Tcl_Interp*, int) {
    hssi_hssi_unregister_tcl();
    return TCL_OK;
}
