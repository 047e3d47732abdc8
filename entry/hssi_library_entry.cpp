// Load-time steps 7 and 8; the foundation holds the others (see foundation/hssi_load_time.cpp).
#include "entry/hssi_library_entry.h"

#include "foundation/hssi_load_time.h"
#include "host_ops/hssi_tcl_package.h"
#include "messages/hssi_message_registration.h"
#include "platform/gen/gen_process.h"
#include "platform/ktcl/ktcl.h"
#include "platform/ktcl/ktcl_package.h"

#include <tcl.h>

namespace {

// 7. Message identifiers.
struct HSSI_MESSAGE_ID_REGISTRATION {
    // The registrar's destruction at unload is arranged by the registration itself.
    HSSI_MESSAGE_ID_REGISTRATION() { hssi_register_message_ids(); }
};
HSSI_MESSAGE_ID_REGISTRATION hssi_message_id_registration HSSI_LOAD_STEP(7);

// 8. The static scripting package.
struct HSSI_STATIC_TCL_PACKAGE {
    bool registered = false;

    HSSI_STATIC_TCL_PACKAGE() { hssi_register_static_tcl_package(); }
    ~HSSI_STATIC_TCL_PACKAGE() {
        // The graphical front end keeps its interpreter beyond the library's life: the
        // package's commands must not outlive the code behind them. Without an interpreter
        // there are no commands to remove, and unregistering would be an internal error.
        if (registered && gen_get_is_qt() && ktcl_get_interpreter() != nullptr) hssi_hssi_unregister_tcl();
    }
    HSSI_STATIC_TCL_PACKAGE(const HSSI_STATIC_TCL_PACKAGE&) = delete;
    HSSI_STATIC_TCL_PACKAGE& operator=(const HSSI_STATIC_TCL_PACKAGE&) = delete;

    void hssi_register_static_tcl_package() {
        if (ktcl_is_dynamically_loading()) return;
        Tcl_StaticPackage(nullptr, "Hssi", &Hssi_Init, nullptr);
        registered = true;
    }
};
HSSI_STATIC_TCL_PACKAGE hssi_static_tcl_package HSSI_LOAD_STEP(8);

}  // namespace

bool hssi_static_tcl_package_registered() { return hssi_static_tcl_package.registered; }
