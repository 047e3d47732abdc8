/*
 * Parses a command's words against its table of argument specifications. Each word is sorted into
 * a switch, an option with a value or the positional argument, and its value is checked and stored
 * in a slot matching its specification. After the last word the empty slots are checked for
 * missing arguments, and the filled ones become a name and value list in the interpreter's result.
 * Errors and usage text go to that same result, so the return code and help_shown tell the caller
 * which it holds.
 */
#include "platform/ktcl/ktcl_args.h"

#include <climits>
#include <string_view>
#include <vector>

namespace {

bool is_help_name(std::string_view name) { return name == "h" || name == "help" || name == "long_help"; }

const char* kind_text(uint32_t kind) {
    switch (kind) {
    case KTCL_ARG_KIND_INTEGER:
        return "integer";
    case KTCL_ARG_KIND_LIST:
        return "list";
    default:
        return "value";
    }
}

// Looks one id ahead to choose the separator: for ids {3, 5, 7, 0} the second name follows ", "
// and the third, whose next id is the closing 0, follows " or ".
std::string allowed_values_text(const KTCL_CMD_DEFINITION& definition, const int* values) {
    std::string text;
    for (const int* value = values; *value != 0; ++value) {
        if (!text.empty()) text += value[1] == 0 ? " or " : ", ";
        text += definition.value_name(*value);
    }
    return text;
}

// Positional text is held back and appended after the options, wherever it stands in the table. An
// optional integer named depth appears as " ?-depth <integer>?", a required one without the
// question marks. The long form adds a line for each argument.
std::string usage(const KTCL_CMD_DEFINITION& definition, bool long_form) {
    std::string text = std::string("usage: ") + definition.command;
    std::string positional;
    for (const KTCL_ARG_SPEC* spec = definition.arguments; spec->id != 0; ++spec) {
        const std::string name = definition.argument_name(spec->id);
        if (spec->flag == KTCL_ARG_FLAG_POSITIONAL) {
            positional = " <" + name + ">";
            continue;
        }
        std::string word = "-" + name;
        if (spec->kind != KTCL_ARG_KIND_BOOLEAN) word += " <" + std::string(kind_text(spec->kind)) + ">";
        text += spec->flag == KTCL_ARG_FLAG_OPTIONAL ? " ?" + word + "?" : " " + word;
    }
    text += positional;
    if (!long_form) return text;
    for (const KTCL_ARG_SPEC* spec = definition.arguments; spec->id != 0; ++spec) {
        text += std::string("\n  ") + definition.argument_name(spec->id) + ": " +
                (spec->kind == KTCL_ARG_KIND_BOOLEAN ? "switch" : kind_text(spec->kind));
        text += spec->flag == KTCL_ARG_FLAG_OPTIONAL ? ", optional" : ", required";
        if (spec->values != nullptr) text += ", one of " + allowed_values_text(definition, spec->values);
    }
    return text;
}

// The id of `text` among the allowed values, or 0.
int allowed_value(const KTCL_CMD_DEFINITION& definition, const int* values, const char* text) {
    if (definition.value_lookup != nullptr) {
        const int id = definition.value_lookup(text);
        // The look-up covers the command's values as a whole, so a known id must still be in this
        // argument's own list.
        for (const int* value = values; *value != 0; ++value) {
            if (*value == id) return id;
        }
        return 0;
    }
    for (const int* value = values; *value != 0; ++value) {
        if (std::string_view(definition.value_name(*value)) == text) return *value;
    }
    return 0;
}

}  // namespace

// Returns TCL_ERROR so that callers can report and leave in one statement.
int KTCL_ARGS::fail(const std::string& message) {
    Tcl_SetObjResult(m_interp, Tcl_NewStringObj(message.c_str(), static_cast<int>(message.size())));
    return TCL_ERROR;
}

int KTCL_ARGS::process_tcl_command_arguments(const KTCL_CMD& cmd, bool* help_shown, int objc, Tcl_Obj* const objv[]) {
    // Without an interpreter there is no result to hold a message, so this path bypasses fail.
    if (m_interp == nullptr) return TCL_ERROR;
    const KTCL_CMD_DEFINITION& definition = cmd.definition();
    const std::string command = definition.command;
    if (objc < 1 || objv == nullptr) return fail(command + ": no command words");

    std::vector<const KTCL_ARG_SPEC*> specs;
    for (const KTCL_ARG_SPEC* spec = definition.arguments; spec->id != 0; ++spec) specs.push_back(spec);
    // Runs parallel to specs; a null slot means the argument has not been given. The slots borrow
    // their objects and take no references.
    std::vector<Tcl_Obj*> given(specs.size(), nullptr);
    const auto spec_index = [&](int id) -> int {
        for (size_t i = 0; i < specs.size(); ++i) {
            if (specs[i]->id == id) return static_cast<int>(i);
        }
        return -1;
    };
    int positional = -1;
    for (size_t i = 0; i < specs.size(); ++i) {
        if (specs[i]->flag == KTCL_ARG_FLAG_POSITIONAL) positional = static_cast<int>(i);
    }
    Tcl_Obj* const true_value = Tcl_NewIntObj(1);
    // A new Tcl object has no references. This one keeps the value alive while switches share it,
    // and RELEASE drops it on every return path.
    Tcl_IncrRefCount(true_value);
    struct RELEASE {
        Tcl_Obj* obj;
        ~RELEASE() { Tcl_DecrRefCount(obj); }
    } release{true_value};

    bool options_ended = false;
    bool switch_given = false;
    for (int word = 1; word < objc; ++word) {
        const char* text = Tcl_GetString(objv[word]);
        // Only the first "--" is consumed; a later one is treated as a positional word.
        if (!options_ended && std::string_view(text) == "--") {
            options_ended = true;
            continue;
        }
        // An empty word also lands here, since its first character is the terminator rather than a
        // dash.
        if (options_ended || text[0] != '-') {
            if (positional < 0 || given[static_cast<size_t>(positional)] != nullptr) {
                return fail(command + ": too many arguments at \"" + text + "\"");
            }
            given[static_cast<size_t>(positional)] = objv[word];
            continue;
        }
        const char* name = text + 1;
        if (*name == '\0') return fail(command + ": missing option name after \"-\"");
        const int id = definition.argument_lookup(name);
        if (id == 0) return fail(command + ": unknown or ambiguous option \"" + text + "\"");
        const int index = spec_index(id);
        // The name is known to the command but has no specification here: either it is a help
        // option or it does not apply. Help returns at once, so later words go unchecked, while a
        // fault in an earlier word has already been reported.
        if (index < 0) {
            const std::string_view full_name = definition.argument_name(id);
            if (!is_help_name(full_name)) return fail(command + ": option \"" + text + "\" does not apply");
            if (help_shown != nullptr) *help_shown = true;
            const std::string help = usage(definition, full_name == "long_help");
            Tcl_SetObjResult(m_interp, Tcl_NewStringObj(help.c_str(), static_cast<int>(help.size())));
            return TCL_OK;
        }
        const KTCL_ARG_SPEC& spec = *specs[static_cast<size_t>(index)];
        const std::string option = std::string("-") + definition.argument_name(id);
        // Slots are compared by specification, so an abbreviation and the full name count as the
        // same option.
        if (given[static_cast<size_t>(index)] != nullptr) return fail(command + ": option " + option + " given twice");
        if (spec.kind == KTCL_ARG_KIND_BOOLEAN) {
            given[static_cast<size_t>(index)] = true_value;
            switch_given = true;
            continue;
        }
        if (word + 1 >= objc) return fail(command + ": missing value for " + option);
        // The next word is taken as the value even if it starts with a dash, so "-5" after an
        // integer option reaches the range check instead of being looked up as an option.
        Tcl_Obj* value = objv[++word];
        const char* value_text = Tcl_GetString(value);
        if (spec.values != nullptr && allowed_value(definition, spec.values, value_text) == 0) {
            return fail(command + ": bad value \"" + value_text + "\" for " + option + ": must be " +
                        allowed_values_text(definition, spec.values));
        }
        if (spec.kind == KTCL_ARG_KIND_INTEGER) {
            Tcl_WideInt number = 0;
            // Parsing into a wide integer lets 2147483648 be read and then rejected as above
            // INT_MAX. The null interpreter keeps Tcl from writing its own message, leaving the
            // wording to fail.
            if (Tcl_GetWideIntFromObj(nullptr, value, &number) != TCL_OK || number < 0 || number > INT_MAX) {
                return fail(command + ": bad value \"" + value_text + "\" for " + option +
                            ": must be a non-negative integer");
            }
        } else if (spec.kind == KTCL_ARG_KIND_LIST) {
            int length = 0;
            if (Tcl_ListObjLength(nullptr, value, &length) != TCL_OK) {
                return fail(command + ": bad value \"" + value_text + "\" for " + option + ": must be a list");
            }
        }
        // Stores the word as typed; an abbreviated value is not expanded to its full name.
        given[static_cast<size_t>(index)] = value;
    }

    // Runs after all words are read, because a switch may follow the place where the positional
    // argument would stand.
    for (size_t i = 0; i < specs.size(); ++i) {
        if (given[i] != nullptr) continue;
        const std::string name = definition.argument_name(specs[i]->id);
        if (specs[i]->flag == KTCL_ARG_FLAG_REQUIRED) return fail(command + ": missing required option -" + name);
        // A switch such as "-all" stands in for the name of the one thing the command is about.
        if (specs[i]->flag == KTCL_ARG_FLAG_POSITIONAL && !switch_given) {
            return fail(command + ": missing argument <" + name + ">");
        }
    }
    Tcl_Obj* result = Tcl_NewListObj(0, nullptr);
    // Walks the specifications rather than the words, so the result order does not depend on how
    // the call was typed. The list takes its own reference to each value, which lets it outlive
    // true_value's release.
    for (size_t i = 0; i < specs.size(); ++i) {
        if (given[i] == nullptr) continue;
        Tcl_ListObjAppendElement(nullptr, result, Tcl_NewStringObj(definition.argument_name(specs[i]->id), -1));
        Tcl_ListObjAppendElement(nullptr, result, given[i]);
    }
    Tcl_SetObjResult(m_interp, result);
    return TCL_OK;
}
