// The scripting layer's registration of a package's commands with its interpreter. A package is
// set up between ktcl_begin_package_setup and ktcl_end_package_setup; the commands registered
// meanwhile belong to it, and unregistering the package deletes them again.
#pragma once

#include <tcl.h>

struct KTCL_CALLBACK {
    const char* name;
    Tcl_ObjCmdProc* procedure;
};

// The interpreter the scripting layer works with, or null when it has none.
Tcl_Interp* ktcl_get_interpreter();
// Makes `interp` the scripting layer's interpreter (null: none); gives the previous one. A package
// that a foreign shell loads lends the layer that shell's interpreter while it registers.
Tcl_Interp* ktcl_set_interpreter(Tcl_Interp* interp);

void ktcl_begin_package_setup(const char* package, const char* version, const char* file_name, const char* init_name,
                              bool unloading);
// Creates each command of the table (ended by a null name) in the interpreter; false when there is
// no package being set up or no interpreter.
bool ktcl_register_callbacks(const KTCL_CALLBACK* callbacks);
// Deletes the commands that the package being set up registered in `interp`.
void ktcl_unregister_package(Tcl_Interp* interp);
void ktcl_end_package_setup();
