/*
 * Creates a package's Tcl commands and remembers them per interpreter so they can be deleted
 * later. The interpreter must be set before registering, and both registering and unregistering
 * must fall between the begin and end of a setup, which supplies the package name. The records
 * outlast the setup, so a later setup under the same name can remove the commands.
 */
#include "platform/ktcl/ktcl_package.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct PACKAGE_SETUP {
    bool active = false;
    std::string package;
};

Tcl_Interp*& interpreter() {
    static Tcl_Interp* interp = nullptr;
    return interp;
}

PACKAGE_SETUP& setup() {
    static PACKAGE_SETUP current;
    return current;
}

// Package → the (interpreter, command) pairs it registered.
std::map<std::string, std::vector<std::pair<Tcl_Interp*, std::string>>>& registered() {
    static std::map<std::string, std::vector<std::pair<Tcl_Interp*, std::string>>> commands;
    return commands;
}

}  // namespace

Tcl_Interp* ktcl_get_interpreter() { return interpreter(); }

// Hands back the earlier interpreter so a caller can restore it.
Tcl_Interp* ktcl_set_interpreter(Tcl_Interp* interp) {
    Tcl_Interp* previous = interpreter();
    interpreter() = interp;
    return previous;
}

void ktcl_begin_package_setup(const char* package, const char*, const char*, const char*, bool) {
    setup().active = true;
    setup().package = package != nullptr ? package : "";
}

bool ktcl_register_callbacks(const KTCL_CALLBACK* callbacks) {
    Tcl_Interp* interp = interpreter();
    if (!setup().active || interp == nullptr || callbacks == nullptr) return false;
    auto& commands = registered()[setup().package];
    for (const KTCL_CALLBACK* callback = callbacks; callback->name != nullptr; ++callback) {
        Tcl_CreateObjCommand(interp, callback->name, callback->procedure, nullptr, nullptr);
        const std::pair<Tcl_Interp*, std::string> command(interp, callback->name);
        // Registering a name again replaces the Tcl command but keeps a single record, so
        // unregistering deletes it once.
        if (std::find(commands.begin(), commands.end(), command) == commands.end()) commands.push_back(command);
    }
    return true;
}

void ktcl_unregister_package(Tcl_Interp* interp) {
    if (!setup().active) return;
    auto found = registered().find(setup().package);
    if (found == registered().end()) return;
    auto& commands = found->second;
    std::erase_if(commands, [interp](const std::pair<Tcl_Interp*, std::string>& command) {
        if (command.first != interp) return false;
        // An interpreter being deleted removes its own commands, so only the record is dropped.
        // Other interpreters' records stay.
        if (!Tcl_InterpDeleted(interp)) Tcl_DeleteCommand(interp, command.second.c_str());
        return true;
    });
}

void ktcl_end_package_setup() { setup() = PACKAGE_SETUP{}; }
