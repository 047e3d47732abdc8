#include "host_ops/hssi_tcl_package.h"

#include "foundation/hssi_assert.h"
#include "host_ops/hssi_tcl_args_auto.h"
#include "platform/ktcl/ktcl_package.h"

#include <array>

namespace {

[[noreturn]] void package_internal_error(const char* text) {
    MSG_INTERNAL_ERROR::report(text, HSSI_COMPONENT, "hssi_tcl_args_auto", __LINE__);
}

const KTCL_CALLBACK* package_callbacks() {
    static const std::array<KTCL_CALLBACK, HSSI_TCL_COMMAND_COUNT + 1> callbacks = [] {
        std::array<KTCL_CALLBACK, HSSI_TCL_COMMAND_COUNT + 1> table{};
        for (int command = 0; command < HSSI_TCL_COMMAND_COUNT; ++command) {
            table[command] = {hssi_tcl_command_name(static_cast<HSSI_TCL_COMMAND>(command)),
                              hssi_tcl_command_procedure(static_cast<HSSI_TCL_COMMAND>(command))};
        }
        table[HSSI_TCL_COMMAND_COUNT] = {nullptr, nullptr};
        return table;
    }();
    return callbacks.data();
}

// A shell that loads the library as a package has no scripting layer of the suite behind it: the
// interpreter that initialises or unloads the package is lent to the layer for the call, so that
// the commands land where the package is asked for.
class LENT_INTERPRETER {
public:
    explicit LENT_INTERPRETER(Tcl_Interp* interp) : m_previous(ktcl_set_interpreter(interp)) {}
    ~LENT_INTERPRETER() { ktcl_set_interpreter(m_previous); }
    LENT_INTERPRETER(const LENT_INTERPRETER&) = delete;
    LENT_INTERPRETER& operator=(const LENT_INTERPRETER&) = delete;

private:
    Tcl_Interp* m_previous;
};

}  // namespace

int hssi_hssi_register_tcl() {
    ktcl_begin_package_setup(HSSI_TCL_PACKAGE_NAME, HSSI_TCL_PACKAGE_VERSION, nullptr, nullptr, false);
    ktcl_register_callbacks(package_callbacks());
    ktcl_end_package_setup();
    Tcl_Interp* interp = ktcl_get_interpreter();
    if (interp == nullptr) package_internal_error("A Tcl interpreter must exist before registering ::vorlane::hssi!");
    return Tcl_PkgProvideEx(interp, HSSI_TCL_PACKAGE_NAME, HSSI_TCL_PACKAGE_VERSION, nullptr);
}

void hssi_hssi_unregister_tcl() {
    Tcl_Interp* interp = ktcl_get_interpreter();
    if (interp == nullptr) package_internal_error("A Tcl interpreter must exist before unregistering ::vorlane::hssi!");
    ktcl_begin_package_setup(HSSI_TCL_PACKAGE_NAME, HSSI_TCL_PACKAGE_VERSION, "gxlink", "hssi_hssi", true);
    ktcl_unregister_package(interp);
    ktcl_end_package_setup();
}

extern "C" int Hssi_Init(Tcl_Interp* interp) {
    if (interp == nullptr) return TCL_ERROR;
    const LENT_INTERPRETER lent(interp);
    // A failure (another version of the package already provided) leaves its message in the
    // interpreter and must not be reported as success.
    return hssi_hssi_register_tcl();
}

extern "C" int Hssi_Unload(Tcl_Interp* interp, int) {
    if (interp == nullptr) return TCL_ERROR;
    const LENT_INTERPRETER lent(interp);
    hssi_hssi_unregister_tcl();
    return TCL_OK;
}
