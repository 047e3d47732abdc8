#include "host/host_script.h"

#include "host/host_error.h"
#include "host/host_log.h"
#include "host/host_paths.h"
#include "host/host_plugin.h"

#include <tcl.h>

#include <memory>

namespace {

struct INTERP_DELETER {
    void operator()(Tcl_Interp* interp) const { Tcl_DeleteInterp(interp); }
};

}  // namespace

int host_run_script(const HOST_PLUGIN& plugin, const std::string& path) {
    host_check_regular_file("cannot read the script", path);
    std::string error;
    // The package's entry points, as the shell's `load` finds them in the library; the program that links
    // the plug-in finds them in itself.
    auto* init = reinterpret_cast<Tcl_PackageInitProc*>(plugin.find_symbol("Hssi_Init", error));
    if (init == nullptr) throw HOST_INPUT_ERROR(error);
    auto* unload = reinterpret_cast<Tcl_PackageUnloadProc*>(plugin.find_symbol("Hssi_Unload", error));
    if (unload == nullptr) throw HOST_INPUT_ERROR(error);

    const std::unique_ptr<Tcl_Interp, INTERP_DELETER> interp(Tcl_CreateInterp());
    if (Tcl_Init(interp.get()) != TCL_OK) {
        // Without its script library the shell still has every command of the core and the package.
        Tcl_ResetResult(interp.get());
    }
    Tcl_StaticPackage(nullptr, "Hssi", init, nullptr);
    if (Tcl_Eval(interp.get(), "load {} Hssi") != TCL_OK) {
        host_print_to_stderr(std::string("error: the scripting package: ") + Tcl_GetStringResult(interp.get()));
        return HOST_EXIT_FAILED;
    }
    const int code = Tcl_EvalFile(interp.get(), path.c_str());
    std::fflush(stdout);
    if (code != TCL_OK) {
        const char* trace = Tcl_GetVar(interp.get(), "errorInfo", TCL_GLOBAL_ONLY);
        host_print_to_stderr("error: script " + path + ": " +
                             (trace != nullptr ? trace : Tcl_GetStringResult(interp.get())));
    }
    // The shell unloads the package before it deletes the interpreter, as `unload` would.
    unload(interp.get(), TCL_UNLOAD_DETACH_FROM_INTERPRETER);
    return code == TCL_OK ? HOST_EXIT_OK : HOST_EXIT_FAILED;
}
