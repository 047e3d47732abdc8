// Feeds the scripting package's commands arbitrary words: the first byte picks the command, the rest
// are its words, one per line. Every call must end in TCL_OK, or in TCL_ERROR with a message.
#include "host_ops/hssi_tcl_args_auto.h"
#include "host_ops/hssi_tcl_package.h"

#include <tcl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

Tcl_Interp* package_interpreter() {
    static Tcl_Interp* interp = [] {
        Tcl_Interp* created = Tcl_CreateInterp();
        if (Hssi_Init(created) != TCL_OK) std::abort();
        return created;
    }();
    return interp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Tcl_Interp* interp = package_interpreter();
    const auto command = static_cast<HSSI_TCL_COMMAND>(data[0] % HSSI_TCL_COMMAND_COUNT);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<Tcl_Obj*> objv = {Tcl_NewStringObj(hssi_tcl_command_name(command), -1)};
    size_t start = 0;
    while (start <= text.size() && objv.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        objv.push_back(Tcl_NewStringObj(text.data() + start, static_cast<int>(end - start)));
        // The look-ups also see the raw word, as a C string cut at its first NUL.
        const std::string word = text.substr(start, end - start);
        hssi_auto_argument_lookup(command, word.c_str());
        hssi_auto_value_lookup(word.c_str());
        start = end + 1;
    }
    for (Tcl_Obj* obj : objv) Tcl_IncrRefCount(obj);

    const int code = hssi_tcl_command_procedure(command)(nullptr, interp, static_cast<int>(objv.size()), objv.data());
    if (code != TCL_OK && code != TCL_ERROR) std::abort();
    if (code == TCL_ERROR && *Tcl_GetStringResult(interp) == '\0') std::abort();

    Tcl_ResetResult(interp);
    for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
    return 0;
}
