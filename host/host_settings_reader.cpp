/*
 * Turns the text of a settings file into assignments by running it as a Tcl script that knows just
 * three commands. host_parse_settings has the text scanned first, then binds the commands to a
 * SETTINGS_STATE on its stack and evaluates the script in an interpreter shared by the whole
 * process. Each command parses its words, resolves its target, checks the value, and only then
 * writes to the assignment database and raises the count; locations also go into the returned
 * HOST_SETTINGS. The first failing command ends the script, and its message becomes a
 * HOST_INPUT_ERROR with the origin and line.
 */
#include "host/host_settings_reader.h"

#include "host/host_design_reader.h"
#include "host/host_error.h"
#include "host/host_paths.h"
#include "host/host_settings_script.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_device.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <tcl.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// What the commands reach through their ClientData pointer. It refers to the caller's pins and
// design and to the settings being filled, so it may not outlive the read that made it.
struct SETTINGS_STATE {
    const HOST_PINS& pins;
    const HOST_DESIGN& design;
    HOST_SETTINGS& settings;
    std::string project_folder;
};

const char* const ALLOWED = "only set_location_assignment, set_instance_assignment and set_global_assignment";

// Sets the result and returns TCL_ERROR, so a command can return this call directly. The error
// code has two words, which keeps it apart from Tcl's four-word code for an unknown command;
// host_parse_settings therefore passes this message on unchanged.
int fail(Tcl_Interp* interp, const std::string& message) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
    Tcl_SetErrorCode(interp, "GXLINK", "SETTINGS", nullptr);
    return TCL_ERROR;
}

// The parsed arguments of one assignment command.
struct ASSIGNMENT_ARGS {
    std::string name;
    std::string to;
    // Positional words in their order. Both users demand exactly one, so an unquoted value with a
    // blank in it counts as two and is refused.
    std::vector<std::string> values;
    bool has_name = false;
    bool has_to = false;
};

// A word that starts with '-' and a letter is an option; "-5" is a value.
bool is_option(const std::string& word) {
    // A lone "-" is a value too. The cast is needed because isalpha is undefined for a negative
    // char, which a non-ASCII byte can be.
    return word.size() > 1 && word[0] == '-' && std::isalpha(static_cast<unsigned char>(word[1])) != 0;
}

// Options "-name VAR" and "-to TARGET" (when allowed) and positional values; false with a message
// on anything else.
bool parse_args(Tcl_Interp* interp, const char* command, int objc, Tcl_Obj* const objv[], bool name_allowed,
                bool to_allowed, ASSIGNMENT_ARGS& args) {
    // Starts at 1 because objv[0] is the command's own name. The word after -name or -to is taken
    // as it stands, even if it begins with '-'. An option given twice, or as the last word, is
    // refused. One the command does not allow falls through to the unknown-option branch, as -to
    // does in set_global_assignment.
    for (int i = 1; i < objc; ++i) {
        const std::string arg = Tcl_GetString(objv[i]);
        if (arg == "-name" && name_allowed) {
            if (args.has_name || i + 1 >= objc) {
                fail(interp, std::string(command) + ": -name needs one assignment name");
                return false;
            }
            args.name = Tcl_GetString(objv[++i]);
            args.has_name = true;
        } else if (arg == "-to" && to_allowed) {
            if (args.has_to || i + 1 >= objc) {
                fail(interp, std::string(command) + ": -to needs one target");
                return false;
            }
            args.to = Tcl_GetString(objv[++i]);
            args.has_to = true;
        } else if (is_option(arg)) {
            fail(interp, std::string(command) + ": unknown option \"" + arg + "\"");
            return false;
        } else {
            args.values.push_back(arg);
        }
    }
    return true;
}

// Tries the target as a full path first, then searches for it below the root. An empty target and
// the root itself yield null, so no assignment can land on the whole design.
const HDB_INSTANCE_NAME* find_target(const std::string& target) {
    if (target.empty()) return nullptr;
    if (const HDB_INSTANCE_NAME* exact = HDB_INSTANCE_NAME::find_path(target)) {
        return exact == HDB_INSTANCE_NAME::root() ? nullptr : exact;
    }
    return HDB_INSTANCE_NAME::root()->find_in_descendants(target);
}

// Sorts the location into one of three kinds: a side for a pad, a device pin, or a block for any
// other atom. The database entry is made last, once the kind's own checks have passed.
int set_location_assignment(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const char* command = "set_location_assignment";
    ASSIGNMENT_ARGS args;
    if (!parse_args(interp, command, objc, objv, false, true, args)) return TCL_ERROR;
    if (args.values.size() != 1 || args.values[0].empty() || !args.has_to) {
        return fail(interp, std::string(command) + ": expected \"set_location_assignment LOCATION -to TARGET\"");
    }
    const HDB_INSTANCE_NAME* target = find_target(args.to);
    if (target == nullptr) return fail(interp, std::string(command) + ": unknown target \"" + args.to + "\"");
    auto* state = static_cast<SETTINGS_STATE*>(data);
    const std::string& location = args.values[0];
    // May be null, for a target that is an instance without an atom. Each branch below has to rule
    // that out before it hands the atom on.
    const CDB_ATOM_NODE* atom = state->design.atom(target->get_hpath());
    const bool pin_location = location.rfind("PIN_", 0) == 0;
    std::string refusal;
    // A side counts only for a pad. EDGE_LEFT on another atom skips this branch and is tried as a
    // block name further down.
    const HOST_EDGE* edge = host_find_edge(state->pins.edges(), location);
    if (edge != nullptr && atom != nullptr && atom->get_element_enum() == synth::IO_PAD) {
        // An atom with a PIN_ location comes here even when it is no pad; assign then has the last
        // word through its refusal text. A pad with any other location comes here as well, to get
        // the message about pins and sides instead of one about blocks.
        state->settings.edges.assign(atom, *edge);
    } else if (pin_location || (atom != nullptr && atom->get_element_enum() == synth::IO_PAD)) {
        if (!pin_location) {
            return fail(interp, std::string(command) + ": \"" + location +
                                    "\" is no pin location (PIN_<name>) nor a side (EDGE_LEFT, EDGE_RIGHT)");
        }
        const HOST_PIN* pin = state->pins.find(location);
        if (pin == nullptr) {
            return fail(interp, std::string(command) + ": the device has no pin \"" + location +
                                    "\": " + state->pins.pins_like(location));
        }
        if (atom == nullptr) return fail(interp, std::string(command) + ": unknown target \"" + args.to + "\"");
        refusal = state->settings.pins.assign(state->pins, *pin, atom);
    } else {
        // Any other atom goes on a block of the device, by the block's name.
        if (atom == nullptr) return fail(interp, std::string(command) + ": unknown target \"" + args.to + "\"");
        refusal = state->settings.blocks.assign(atom, location, DMGR_UTILITY::get_current_device(), state->pins);
    }
    // An empty refusal means the location was accepted. A refused one returns here, before the
    // database and the count are touched.
    if (!refusal.empty()) return fail(interp, std::string(command) + ": " + refusal);
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), target, ACF_LOCATION_VARIABLE,
                                        hdb_option_make_string(location));
    ++state->settings.count;
    return TCL_OK;
}

// The variable and the value of an assignment; false with a message when either is bad.
bool variable_and_value(Tcl_Interp* interp, const char* command, const ASSIGNMENT_ARGS& args, ACF_SCOPE scope,
                        const ACF_VARIABLE_INFO*& info, HDB_OPTION& option) {
    const std::string usage = scope == ACF_SCOPE::GLOBAL
                                  ? std::string(command) + ": expected \"" + command + " -name NAME VALUE\""
                                  : std::string(command) + ": expected \"" + command + " -name NAME VALUE -to TARGET\"";
    // A -to on a global assignment never gets this far, since parse_args has already refused it as
    // an unknown option.
    if (!args.has_name || args.values.size() != 1 || (scope == ACF_SCOPE::INSTANCE && !args.has_to)) {
        fail(interp, usage);
        return false;
    }
    info = acf_find_variable(args.name);
    // The location variable is treated as unknown here, so a location can only come through
    // set_location_assignment, which checks it against the device.
    if (info == nullptr || info->variable == ACF_LOCATION_VARIABLE) {
        fail(interp, std::string(command) + ": unknown assignment name \"" + args.name + "\"");
        return false;
    }
    // A variable of scope BOTH passes for either command; any other must match the command's scope
    // exactly.
    if (info->scope != ACF_SCOPE::BOTH && info->scope != scope) {
        fail(interp, std::string(command) + ": " + info->name +
                         (scope == ACF_SCOPE::GLOBAL ? " is an instance assignment" : " is a global assignment"));
        return false;
    }
    std::string error;
    if (!hdb_parse_option(*info, args.values[0], option, error)) {
        fail(interp, std::string(command) + ": " + error);
        return false;
    }
    return true;
}

int set_instance_assignment(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const char* command = "set_instance_assignment";
    ASSIGNMENT_ARGS args;
    if (!parse_args(interp, command, objc, objv, true, true, args)) return TCL_ERROR;
    const ACF_VARIABLE_INFO* info = nullptr;
    HDB_OPTION option;
    if (!variable_and_value(interp, command, args, ACF_SCOPE::INSTANCE, info, option)) return TCL_ERROR;
    // A design instance wins over a device pin of the same name. The path is added only for a name
    // the device really has, so a misspelt target is still refused below.
    const HDB_INSTANCE_NAME* target = find_target(args.to);
    // The suite's assignment database also names the device's pins that the design leaves unused: a
    // request to keep such a channel toggling goes to its pin by name.
    if (target == nullptr && static_cast<SETTINGS_STATE*>(data)->pins.find(args.to) != nullptr)
        target = hdb_instance_name_add_path(args.to);
    if (target == nullptr) return fail(interp, std::string(command) + ": unknown target \"" + args.to + "\"");
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), target, info->variable, option);
    ++static_cast<SETTINGS_STATE*>(data)->settings.count;
    return TCL_OK;
}

int set_global_assignment(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const char* command = "set_global_assignment";
    ASSIGNMENT_ARGS args;
    if (!parse_args(interp, command, objc, objv, true, false, args)) return TCL_ERROR;
    const ACF_VARIABLE_INFO* info = nullptr;
    HDB_OPTION option;
    if (!variable_and_value(interp, command, args, ACF_SCOPE::GLOBAL, info, option)) return TCL_ERROR;
    auto* state = static_cast<SETTINGS_STATE*>(data);
    // The value has already passed the variable's form check; only the stored text is replaced, by
    // the path that host_project_file makes from the project folder and the word as written.
    if (std::string(info->name) == "RECONFIG_SETTINGS_FILE")
        option = hdb_option_make_string(host_project_file(state->project_folder, args.values[0]));
    acf_manager_add_global_assignment(ACF_MANAGER::get(), info->variable, option);
    ++state->settings.count;
    return TCL_OK;
}

struct INTERP_DELETER {
    void operator()(Tcl_Interp* interp) const { Tcl_DeleteInterp(interp); }
};

// Evaluates `script` in the interpreter and returns its result as a list of strings.
std::vector<std::string> eval_list(Tcl_Interp* interp, const char* script) {
    // Any failure gives an empty list, the same as an empty result. The strings are copied because
    // the elements belong to the interpreter's result, which the next evaluation replaces.
    std::vector<std::string> items;
    if (Tcl_Eval(interp, script) != TCL_OK) return items;
    int count = 0;
    Tcl_Obj** elements = nullptr;
    if (Tcl_ListObjGetElements(interp, Tcl_GetObjResult(interp), &count, &elements) != TCL_OK) return items;
    for (int i = 0; i < count; ++i) items.emplace_back(Tcl_GetString(elements[i]));
    return items;
}

// A safe interpreter with nothing in it: every command and every namespace below the global one
// is removed (hidden commands stay hidden: a script cannot reach them). The lists are taken first,
// while "info" and "namespace" still exist.
std::unique_ptr<Tcl_Interp, INTERP_DELETER> make_empty_interp() {
    std::unique_ptr<Tcl_Interp, INTERP_DELETER> interp(Tcl_CreateInterp());
    // Every early return of null deletes the half-made interpreter through the unique_ptr.
    if (Tcl_MakeSafe(interp.get()) != TCL_OK) return nullptr;
    const std::vector<std::string> commands = eval_list(interp.get(), "info commands");
    const std::vector<std::string> namespaces = eval_list(interp.get(), "namespace children ::");
    const std::vector<std::string> variables = eval_list(interp.get(), "info vars");
    // A fresh interpreter always has commands, so an empty list means that the query failed and
    // there would be nothing to remove by.
    if (commands.empty()) return nullptr;
    // Nor does it see anything of the process through variables.
    for (const std::string& variable : variables) Tcl_UnsetVar(interp.get(), variable.c_str(), TCL_GLOBAL_ONLY);
    // Namespaces go before the commands, because deleting them needs the "namespace" command
    // itself.
    for (const std::string& ns : namespaces) {
        const std::string script = "namespace delete " + ns;
        Tcl_Eval(interp.get(), script.c_str());
    }
    for (const std::string& command : commands) Tcl_DeleteCommand(interp.get(), command.c_str());
    // Nothing may be left: neither a global command nor a namespaced one.
    Tcl_CmdInfo info;
    for (const std::string& command : commands) {
        if (Tcl_GetCommandInfo(interp.get(), command.c_str(), &info) != 0) return nullptr;
    }
    for (const std::string& ns : namespaces) {
        if (Tcl_FindNamespace(interp.get(), ns.c_str(), nullptr, 0) != nullptr) return nullptr;
    }
    return interp;
}

// The interpreter every read of the process uses: making the empty interpreter is most of the cost of
// a small file, and a read leaves nothing in it (READ_SCOPE). Kept to the end of the process.
Tcl_Interp* shared_empty_interp() {
    // Built on the first call. A null from a failed build is kept as well: it is not tried again,
    // and each later read throws.
    static Tcl_Interp* const interp = make_empty_interp().release();
    return interp;
}

// One read's commands, bound to its state, and what Tcl keeps of an error; all gone when the read ends.
class READ_SCOPE {
public:
    // The state is handed over as a bare pointer with no delete procedure, so it must live until
    // the destructor has removed the commands.
    READ_SCOPE(Tcl_Interp* interp, SETTINGS_STATE* state) : m_interp(interp) {
        Tcl_CreateObjCommand(interp, "set_location_assignment", set_location_assignment, state, nullptr);
        Tcl_CreateObjCommand(interp, "set_instance_assignment", set_instance_assignment, state, nullptr);
        Tcl_CreateObjCommand(interp, "set_global_assignment", set_global_assignment, state, nullptr);
    }
    ~READ_SCOPE() {
        for (const char* command : {"set_location_assignment", "set_instance_assignment", "set_global_assignment"})
            Tcl_DeleteCommand(m_interp, command);
        // Tcl sets these two globals when a script fails; without this, one read's error would
        // still be there in the next.
        for (const char* variable : {"errorInfo", "errorCode"}) Tcl_UnsetVar(m_interp, variable, TCL_GLOBAL_ONLY);
        Tcl_ResetResult(m_interp);
    }
    READ_SCOPE(const READ_SCOPE&) = delete;
    READ_SCOPE& operator=(const READ_SCOPE&) = delete;

private:
    Tcl_Interp* m_interp;
};

}  // namespace

HOST_SETTINGS host_parse_settings(const std::string& text, const std::string& origin, const HOST_PINS& pins,
                                  const HOST_DESIGN& design, const std::string& project_folder) {
    // Runs before the interpreter is touched, so text nested too deeply throws without any command
    // having run.
    const std::string script = host_prepare_settings_script(text, origin);
    Tcl_Interp* interp = shared_empty_interp();
    if (interp == nullptr) throw HOST_INPUT_ERROR(origin + ": no safe interpreter for it");
    HOST_SETTINGS settings;
    SETTINGS_STATE state{pins, design, settings, project_folder};
    // Declared after the state and so destroyed before it, on return and on throw alike; the
    // commands never outlast what they point to.
    const READ_SCOPE scope(interp, &state);
    Tcl_SetRecursionLimit(interp, 50);

    const int code = Tcl_EvalEx(interp, script.c_str(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL);
    if (code == TCL_OK) return settings;

    // Copied now, since the scope's destructor resets the interpreter's result while the exception
    // is on its way out.
    std::string message = Tcl_GetStringResult(interp);
    Tcl_Obj* options = Tcl_GetReturnOptions(interp, code);
    // The options come without a reference of their own. The values looked up below are borrowed
    // from them, so they are released only after the last use.
    Tcl_IncrRefCount(options);
    int line = 0;
    Tcl_Obj* key = Tcl_NewStringObj("-errorline", -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* value = nullptr;
    // This line number fits the user's file because the scanner blanks comments without removing a
    // line.
    if (Tcl_DictObjGet(nullptr, options, key, &value) == TCL_OK && value != nullptr) {
        Tcl_GetIntFromObj(nullptr, value, &line);
    }
    Tcl_DecrRefCount(key);
    key = Tcl_NewStringObj("-errorcode", -1);
    Tcl_IncrRefCount(key);
    value = nullptr;
    if (Tcl_DictObjGet(nullptr, options, key, &value) == TCL_OK && value != nullptr) {
        int count = 0;
        Tcl_Obj** words = nullptr;
        // Tcl reports an unknown command as TCL LOOKUP COMMAND followed by the name. A file with
        // "puts hi" thus gets: command "puts" is not allowed, with the three commands that are.
        if (Tcl_ListObjGetElements(nullptr, value, &count, &words) == TCL_OK && count == 4 &&
            std::string(Tcl_GetString(words[1])) == "LOOKUP" && std::string(Tcl_GetString(words[2])) == "COMMAND") {
            message = std::string("command \"") + Tcl_GetString(words[3]) + "\" is not allowed (" + ALLOWED + ")";
        }
    }
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(options);
    const std::string where = line > 0 ? ", line " + std::to_string(line) : "";
    throw HOST_INPUT_ERROR(origin + where + ": " + message);
}

HOST_SETTINGS host_read_settings(const std::string& path, const HOST_PINS& pins, const HOST_DESIGN& design) {
    // The parent of "conf/x.vsf" is "conf"; that of a bare "x.vsf" is empty, which stands for the
    // working folder.
    return host_parse_settings(host_read_file("settings file", path), "settings file '" + path + "'", pins, design,
                               std::filesystem::path(path).parent_path().string());
}
