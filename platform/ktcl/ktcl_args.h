// The scripting layer's argument parser: a command describes its arguments once
// (KTCL_CMD_DEFINITION), and each call of the command hands its words to KTCL_ARGS, which checks
// them and leaves the answer or a clear error in the interpreter's result.
//
// Syntax of a call: options "-name value" (a boolean option has no value) in any order, each at
// most once, and the command's positional argument as a word without a dash; "--" ends the options.
// A name is looked up through the command's own look-up, so it may be abbreviated as the command
// allows. "-h", "-help" and "-long_help" answer the command's usage instead of running it.
#pragma once

#include <cstdint>
#include <string>

#include <tcl.h>

// Kinds of argument values.
inline constexpr uint32_t KTCL_ARG_KIND_BOOLEAN = 0;  // a switch without a value
inline constexpr uint32_t KTCL_ARG_KIND_STRING = 1;
inline constexpr uint32_t KTCL_ARG_KIND_INTEGER = 4;  // a non-negative integer
inline constexpr uint32_t KTCL_ARG_KIND_LIST = 5;     // a well-formed Tcl list
// Flags of an argument.
inline constexpr uint32_t KTCL_ARG_FLAG_REQUIRED = 0;
inline constexpr uint32_t KTCL_ARG_FLAG_POSITIONAL = 1;
inline constexpr uint32_t KTCL_ARG_FLAG_OPTIONAL = 256;

// One argument of a command; a command's list ends with a record whose id is 0. `values`, when not
// null, lists the ids of the allowed values, ended by 0.
struct KTCL_ARG_SPEC {
    int id;
    uint32_t kind;
    uint32_t flag;
    const int* values;
};

// Answers of a command's look-ups: an argument look-up gives KTCL_NO_ARGUMENT for an empty name, a
// value look-up gives its own "no value" id for an empty value; both give 0 for an unknown name.
using KTCL_NAME_FN = const char* (*)(int id);
using KTCL_LOOKUP_FN = int (*)(const char* text);

struct KTCL_CMD_DEFINITION {
    const char* name_space;
    const char* command;
    KTCL_NAME_FN argument_name;
    KTCL_LOOKUP_FN argument_lookup;
    KTCL_NAME_FN value_name;
    KTCL_LOOKUP_FN value_lookup;  // null: values are matched by their full names
    const KTCL_ARG_SPEC* arguments;
};

// The ids of the help options are the command's own: the parser recognises them by name.
class KTCL_CMD {
public:
    explicit KTCL_CMD(const KTCL_CMD_DEFINITION& definition) : m_definition(definition) {}
    const KTCL_CMD_DEFINITION& definition() const { return m_definition; }

private:
    KTCL_CMD_DEFINITION m_definition;
};

class KTCL_ARGS {
public:
    explicit KTCL_ARGS(Tcl_Interp* interp) : m_interp(interp) {}

    // Checks the words of one call (objv[0] is the command's name). On success the interpreter's
    // result is the list of the arguments given, name and value in the order of the command's
    // specifications (a boolean option's value is 1), and TCL_OK is returned; a help option sets
    // *help_shown and answers the usage. Any fault of the words is TCL_ERROR with its reason.
    int process_tcl_command_arguments(const KTCL_CMD& cmd, bool* help_shown, int objc, Tcl_Obj* const objv[]);

private:
    int fail(const std::string& message);

    Tcl_Interp* m_interp;
};
